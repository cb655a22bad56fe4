-- Schema 2.00 to 2.01.
update PROGRAM set VER_BASE = '2.01' where VER_BASE = '2.00'???
