#pragma once
// The outbound-note layout routines. Each takes the address of the host's reference to its
// invoiced-notes screen (the service note: the standalone-note screen and its report component).

class TF_Nota_Faturada;
class TF_Nota_Avulsa;
class TRDprint;

void ImpressaoNotaSaidaBrusqal(TF_Nota_Faturada** tela);
void impressao_nota_saida_orvelo_taquemo(TF_Nota_Faturada** tela);
void impressao_nota_saida_orvelo_brenoca(TF_Nota_Faturada** tela);
void impressao_nota_saida_orvelo(TF_Nota_Faturada** tela);
void impressao_nota_saida_primora(TF_Nota_Faturada** tela);
void impressao_nota_saida_lunavex(TF_Nota_Faturada** tela);
void impressao_nota_saida_lunavexnorte(TF_Nota_Faturada** tela);
void impressao_nota_saida_orvelo_continuo(TF_Nota_Faturada** tela);
void impressao_nota_saida_pelumar(TF_Nota_Faturada** tela);
void impressao_nota_saida_orvelo_sotavi(TF_Nota_Faturada** tela);
void impressao_nota_saida_lisardo(TF_Nota_Faturada** tela);
void ImpressaoNotaSaidaLisardoNovo(TF_Nota_Faturada** tela);
void impressao_nota_saida_bolsaro(TF_Nota_Faturada** tela);
void ImpressaoNotaSaidaTernova(TF_Nota_Faturada** tela);
void impressao_nota_saida_varmok(TF_Nota_Faturada** tela);
// No export: the varmok export hands it the runs of company 6.
void impressao_nota_saida_varmok_quimica(TF_Nota_Faturada** tela);
void impressao_nota_saida_tolvane(TF_Nota_Faturada** tela);
void impressao_nota_saida_tirsana(TF_Nota_Faturada** tela);
void impressao_nota_saida_serquim(TF_Nota_Faturada** tela);
void impressao_nota_saida_altobor(TF_Nota_Faturada** tela);
void impressao_nota_saida_avulsa_servico_Crestais(TF_Nota_Avulsa* tela, TRDprint* rd);
