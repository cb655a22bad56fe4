-- Schema 1.28 to 1.29.
update PROGRAM set VER_BASE = '1.29' where VER_BASE = '1.28'???
