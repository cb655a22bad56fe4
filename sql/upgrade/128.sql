-- Schema 1.27 to 1.28.
update PROGRAM set VER_BASE = '1.28' where VER_BASE = '1.27'???
