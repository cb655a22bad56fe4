-- Schema 2.01 to 2.02.
update PROGRAM set VER_BASE = '2.02' where VER_BASE = '2.01'???
