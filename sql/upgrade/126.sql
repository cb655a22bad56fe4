-- Schema 1.25 to 1.26.
update PROGRAM set VER_BASE = '1.26' where VER_BASE = '1.25'???
