-- Schema 1.23 to 1.24.
update PROGRAM set VER_BASE = '1.24' where VER_BASE = '1.23'???
