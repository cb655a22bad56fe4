-- Schema 1.21 to 1.22.
update PROGRAM set VER_BASE = '1.22' where VER_BASE = '1.21'???
