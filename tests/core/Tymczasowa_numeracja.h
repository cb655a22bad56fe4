#pragma once
// Until the schema has NUMERACJA: creates it in the test's database.
#include "core/Procedury.h"

inline void Zapewnij_numeracje() {
    Otworz_Query9("select count(*) as N from RDB$RELATIONS where RDB$RELATION_NAME = 'NUMERACJA'");
    if (Proc->Query9.asInt("N") > 0) return;
    Proc->Query9.close();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql("create table NUMERACJA (TYP varchar(3) not null primary key)");
    q.execute();
    Proc->IBTransaction1.commit();
}
