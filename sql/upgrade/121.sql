-- Schema 1.20 to 1.21.
update PROGRAM set VER_BASE = '1.21' where VER_BASE = '1.20'???
