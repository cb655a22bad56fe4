-- Schema 2.02 to 2.03.
update PROGRAM set VER_BASE = '2.03' where VER_BASE = '2.02'???
