/*
 * Declares the entry points of the return-note layouts as free functions with one common
 * signature, so a caller can pick one by form and call it like any other. The Gavestoe, Lisardo
 * and Lunavex north routines fill a Membro with page size, guard, query and page routine, and
 * leave the run to Executa. The two classes are only forward-declared, which is enough for
 * pointers.
 */
#pragma once
// The return-note layout routines. Each takes the host's returns screen and its report component.

class TF_Devolucao_Nota_Saida;
class TRDprint;

// A definition whose parameters differ from its line here becomes a separate overload, and callers
// of this one then fail at link time.
void impressao_nota_devolucao_bolsaro(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void ImpressaoNotaDevolucaoTernova(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void ImpressaoNotaDevolucaoBrusqal(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_lunavexnorte(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_orvelo_taquemo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_orvelo_bernoca(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_orvelo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_orvelo_continuo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_orvelo_pelumar(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_orvelo_sotavi(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_primora(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_varmok(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
// Reached only by varmok's hand-over of the chemicals company.
void impressao_nota_devolucao_varmok_quimica(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_serquim(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_altobor(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_tolvane(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_cambrio(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_gavestoe(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_lisardo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
// Runs the same page code as the old form, with another Forma: other item cells, plus IPI columns
// in the item query.
void ImpressaoNotaDevolucaoLisardoNovo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
void impressao_nota_devolucao_pradelo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd);
