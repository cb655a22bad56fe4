-- Generators and the triggers that fill a key left empty on insert.

-- Work areas: one number for each window that opens one.
create generator GEN_OBSZAR???

create generator GEN_ID_GO???
create trigger L_GOSCIE_BI for L_GOSCIE active before insert position 0 as
begin
  if (new.ID_GO is null) then new.ID_GO = gen_id(GEN_ID_GO, 1);
end???

create generator GEN_ID_FI???
create trigger L_FIRMY_BI for L_FIRMY active before insert position 0 as
begin
  if (new.ID_FI is null) then new.ID_FI = gen_id(GEN_ID_FI, 1);
end???

create generator GEN_ID_KR???
create trigger L_KRAJE_BI for L_KRAJE active before insert position 0 as
begin
  if (new.ID_KR is null) then new.ID_KR = gen_id(GEN_ID_KR, 1);
end???

create generator GEN_ID_GR???
create trigger GRUPY_BI for GRUPY active before insert position 0 as
begin
  if (new.ID_GR is null) then new.ID_GR = gen_id(GEN_ID_GR, 1);
end???

create generator GEN_ID_BEZ???
create trigger L_BEZCZYN_BI for L_BEZCZYN active before insert position 0 as
begin
  if (new.ID_BEZ is null) then new.ID_BEZ = gen_id(GEN_ID_BEZ, 1);
end???

create generator GEN_ID_REZ???
create trigger L_REZERWA_BI for L_REZERWA active before insert position 0 as
begin
  if (new.ID_REZ is null) then new.ID_REZ = gen_id(GEN_ID_REZ, 1);
end???

create generator GEN_ID_PB???
create trigger L_POBYT_BI for L_POBYT active before insert position 0 as
begin
  if (new.ID_PB is null) then new.ID_PB = gen_id(GEN_ID_PB, 1);
end???

create generator GEN_ID_OB???
create trigger L_OBSADA_BI for L_OBSADA active before insert position 0 as
begin
  if (new.ID_OB is null) then new.ID_OB = gen_id(GEN_ID_OB, 1);
end???

create generator GEN_ID_POZPB???
create trigger L_POZPB_BI for L_POZPB active before insert position 0 as
begin
  if (new.ID_POZPB is null) then new.ID_POZPB = gen_id(GEN_ID_POZPB, 1);
end???

create generator GEN_ID_TW???
create trigger L_TOWARY_BI for L_TOWARY active before insert position 0 as
begin
  if (new.ID_TW is null) then new.ID_TW = gen_id(GEN_ID_TW, 1);
end???

create generator GEN_ID_DOK???
create trigger L_DOKUMENTY_BI for L_DOKUMENTY active before insert position 0 as
begin
  if (new.ID_DOK is null) then new.ID_DOK = gen_id(GEN_ID_DOK, 1);
end???

create generator GEN_ID_POZDOK???
create trigger L_POZDOK_BI for L_POZDOK active before insert position 0 as
begin
  if (new.ID_POZDOK is null) then new.ID_POZDOK = gen_id(GEN_ID_POZDOK, 1);
end???

create generator GEN_ID_NZ???
create trigger L_ZALEG_BI for L_ZALEG active before insert position 0 as
begin
  if (new.ID_NZ is null) then new.ID_NZ = gen_id(GEN_ID_NZ, 1);
end???

create generator GEN_ID_KASA???
create trigger L_KASA_BI for L_KASA active before insert position 0 as
begin
  if (new.ID_KASA is null) then new.ID_KASA = gen_id(GEN_ID_KASA, 1);
end???

create generator GEN_ID_PL???
create trigger L_KART_BI for L_KART active before insert position 0 as
begin
  if (new.ID_PL is null) then new.ID_PL = gen_id(GEN_ID_PL, 1);
end???

create generator GEN_ID_INW???
create trigger INWENT_BI for INWENT active before insert position 0 as
begin
  if (new.ID_INW is null) then new.ID_INW = gen_id(GEN_ID_INW, 1);
end???

create generator GEN_ID_DEP???
create trigger L_DEPOZYT_BI for L_DEPOZYT active before insert position 0 as
begin
  if (new.ID_DEP is null) then new.ID_DEP = gen_id(GEN_ID_DEP, 1);
end???

create generator GEN_ID_PARK???
create trigger L_PARKING_BI for L_PARKING active before insert position 0 as
begin
  if (new.ID_PARK is null) then new.ID_PARK = gen_id(GEN_ID_PARK, 1);
end???

create generator GEN_ID_BU???
create trigger L_BUDZENIA_BI for L_BUDZENIA active before insert position 0 as
begin
  if (new.ID_BU is null) then new.ID_BU = gen_id(GEN_ID_BU, 1);
end???

create generator GEN_ID_BAR???
create trigger BAR_BI for BAR active before insert position 0 as
begin
  if (new.ID_BAR is null) then new.ID_BAR = gen_id(GEN_ID_BAR, 1);
end???

create generator GEN_ID_TELE???
create trigger TELE_BI for TELE active before insert position 0 as
begin
  if (new.ID_TELE is null) then new.ID_TELE = gen_id(GEN_ID_TELE, 1);
end???

create generator GEN_ID_MES???
create trigger L_POCZTA_BI for L_POCZTA active before insert position 0 as
begin
  if (new.ID_MES is null) then new.ID_MES = gen_id(GEN_ID_MES, 1);
end???

-- Counts the attachments that ended: a workstation that read which attachments live reads them
-- again only when this has moved (the numbering's holds count while their attachment lives).
create generator GEN_KONIEC_POLACZEN???
create trigger KONIEC_POLACZENIA active on disconnect position 0 as
declare variable N bigint;
begin
  N = gen_id(GEN_KONIEC_POLACZEN, 1);
end???
