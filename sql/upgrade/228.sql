-- Schema 2.27 to 2.28: the rows every database is delivered with, as a new database has them: the
-- fixed closure row of key 0 books no period, and the fixed stocktaking row is not executed.
delete from OKRESY_POKOI where RODZAJ = 'B' and ID = 0???
update INWENT set WYK = 'N' where ID_INW = 0 and WYK is distinct from 'N'???
update PROGRAM set VER_BASE = '2.28' where VER_BASE = '2.27'???
