-- Schema 1.22 to 1.23.
update PROGRAM set VER_BASE = '1.23' where VER_BASE = '1.22'???
