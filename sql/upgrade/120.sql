-- Schema 1.19 to 1.20.
update PROGRAM set VER_BASE = '1.20' where VER_BASE = '1.19'???
