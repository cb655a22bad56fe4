-- Schema 1.26 to 1.27.
update PROGRAM set VER_BASE = '1.27' where VER_BASE = '1.26'???
