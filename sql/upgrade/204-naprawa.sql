execute block as begin
  -- Before schema 2.04: a database of the first form of 2.03 gets what the later forms of 2.03
  -- made: the guest list's indexes of one sort column each (2.04 makes them again with the key),
  -- the number kinds' lock table and the overbooking plan's reservations of each period. Each is
  -- made only where missing; a database that has them is left as it is.
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_NAZWA')) then
    execute statement 'create index IX_L_GOSCIE_NAZWA on L_GOSCIE (NAZWA_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_NAZWA_D')) then
    execute statement 'create descending index IX_L_GOSCIE_NAZWA_D on L_GOSCIE (NAZWA_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_K_P')) then
    execute statement 'create index IX_L_GOSCIE_K_P on L_GOSCIE (K_P_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_K_P_D')) then
    execute statement 'create descending index IX_L_GOSCIE_K_P_D on L_GOSCIE (K_P_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_MIASTO')) then
    execute statement 'create index IX_L_GOSCIE_MIASTO on L_GOSCIE (MIASTO_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_MIASTO_D')) then
    execute statement 'create descending index IX_L_GOSCIE_MIASTO_D on L_GOSCIE (MIASTO_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_ULICA')) then
    execute statement 'create index IX_L_GOSCIE_ULICA on L_GOSCIE (ULICA_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_ULICA_D')) then
    execute statement 'create descending index IX_L_GOSCIE_ULICA_D on L_GOSCIE (ULICA_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_NR')) then
    execute statement 'create index IX_L_GOSCIE_NR on L_GOSCIE (NR_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_NR_D')) then
    execute statement 'create descending index IX_L_GOSCIE_NR_D on L_GOSCIE (NR_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_TEL')) then
    execute statement 'create index IX_L_GOSCIE_TEL on L_GOSCIE (TEL_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_TEL_D')) then
    execute statement 'create descending index IX_L_GOSCIE_TEL_D on L_GOSCIE (TEL_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_UWAGI')) then
    execute statement 'create index IX_L_GOSCIE_UWAGI on L_GOSCIE (UWAGI)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_UWAGI_D')) then
    execute statement 'create descending index IX_L_GOSCIE_UWAGI_D on L_GOSCIE (UWAGI)';
  -- The number kinds' lock rows and the plan's reservations of each period.
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'NUMERACJA')) then
    execute statement 'create table NUMERACJA (TYP varchar(3) not null primary key)';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'TEMP_10' and RDB$FIELD_NAME = 'LISTA_REZ')) then
    execute statement 'alter table TEMP_10 add LISTA_REZ varchar(200)';
end???
execute block as begin
  -- The overbooking plan names the reservations of each period (a block: after the column above).
  if (not exists(select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'OVERBOOKING'
                 and RDB$PROCEDURE_SOURCE containing 'LISTA_REZ')) then
    execute statement 'create or alter procedure OVERBOOKING (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable POK smallint;
declare variable D1 varchar(10);
declare variable D2 varchar(10);
begin
  delete from TEMP_10;
  for with REZ_POK (RODZ, ID, NR_POK, DATA_ROZ, DATA_ZAK) as (
          select ''R'', R.ID_REZ, K.NR_POK, R.DATA_ROZ, R.DATA_ZAK
            from L_POKREZ K join L_REZERWA R on R.ID_REZ = K.ID_REZ
            where R.ARCH = ''N''
          union all
          select ''P'', S.ID_PB, O.NR_POK, S.DATA_ROZ, S.DATA_ZAK
            from L_OBSADA O join L_POBYT S on S.ID_PB = O.ID_PB
            where O.POZ = 1 and S.ARCH = ''N'')
      select distinct X.NR_POK,
             case when X.DATA_ROZ > Y.DATA_ROZ then X.DATA_ROZ else Y.DATA_ROZ end,
             case when X.DATA_ZAK < Y.DATA_ZAK then X.DATA_ZAK else Y.DATA_ZAK end
        from REZ_POK X join REZ_POK Y
          on Y.NR_POK = X.NR_POK
         and (Y.RODZ > X.RODZ or (Y.RODZ = X.RODZ and Y.ID > X.ID))
         and X.DATA_ROZ < Y.DATA_ZAK and Y.DATA_ROZ < X.DATA_ZAK
        into :POK, :D1, :D2 do
    insert into TEMP_10 (NR_POK, DATA_ROZ, DATA_ZAK) values (:POK, :D1, :D2);
  -- The reservations of each period, for the plan''s hint.
  update TEMP_10 T set LISTA_REZ = (
      select cast(substring(list(distinct coalesce(R.CALY_NR_REZ, R.NR_REZ), '', '') from 1 for 200) as varchar(200))
        from L_POKREZ K join L_REZERWA R on R.ID_REZ = K.ID_REZ
        where K.NR_POK = T.NR_POK and R.ARCH = ''N''
          and R.DATA_ROZ < T.DATA_ZAK and T.DATA_ROZ < R.DATA_ZAK);
end';
end???
