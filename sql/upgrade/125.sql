-- Schema 1.24 to 1.25.
update PROGRAM set VER_BASE = '1.25' where VER_BASE = '1.24'???
