-- Schema 1.17 to 1.18.
update PROGRAM set VER_BASE = '1.18' where VER_BASE = '1.17'???
