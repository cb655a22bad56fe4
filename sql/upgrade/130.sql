-- Schema 1.29 to 2.00.
update PROGRAM set VER_BASE = '2.00' where VER_BASE = '1.29'???
