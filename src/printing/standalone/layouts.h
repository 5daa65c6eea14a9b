#pragma once
// The standalone-note layout routines: each takes the host's standalone-note screen (the owner of
// its queries) and the screen's report component.

class QObject;
class TRDprint;

void impressao_nota_avulsa_orvelo(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_orvelo_taquemo(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_orvelo_brenoca(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_orvelo_continuo(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_orvelo_pelumar(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_orvelo_sotavi(QObject* owner, TRDprint* rdprint);
void ImpressaoNotaAvulsaCrestaisJorvina(QObject* owner, TRDprint* rdprint);
void ImpressaoNotaAvulsaBrusqal(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_lunavex(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_lunavexnorte(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_pelvo(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_lisardo(QObject* owner, TRDprint* rdprint);
void ImpressaoNotaAvulsaLisardoNovo(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_novacor(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_primora(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_bolsaro(QObject* owner, TRDprint* rdprint);
void ImpressaoNotaAvulsaTernova(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_varmok(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_tolvane(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_gavesto(QObject* owner, TRDprint* rdprint);
void impressao_nota_avulsa_serquim(QObject* owner, TRDprint* rdprint);
// No export: varmok's form hands it the selections of company 6.
void impressao_nota_avulsa_varmok_quimica(QObject* owner, TRDprint* rdprint);
// Does not use the report component: its pages are printer bytes of its own.
void impressao_nota_avulsa_grafelo(QObject* owner, TRDprint* rdprint);
