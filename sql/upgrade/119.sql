-- Schema 1.18 to 1.19.
update PROGRAM set VER_BASE = '1.19' where VER_BASE = '1.18'???
