#pragma once
// What the orvelo plants' return forms share: the company of the return under the cursor that
// chooses the form, and their lines of the return query.

#include <QString>
#include <QStringList>

class TF_Devolucao_Nota_Saida;

namespace tavro::printing::returns::orvelo {

// The company of the first outbound note of the return the user stands on (0: none); the query
// carries the tag. Raises when it cannot be read.
double EmpresaCorrente(TF_Devolucao_Nota_Saida* tela, const QString& etiqueta);
// The warning of a company that cannot be read (a lost connection is raised instead).
void AvisaNotaNaoEncontrada();

// After line `depois` of the return query the entry time (the server's time of the run).
void HoraEntrada(QStringList& selecao, int depois);
// After line `depois` the return's kind.
void TipoNota(QStringList& selecao, int depois);
// Line 80 goes on with the entry note's ICMS-substitution base and amount.
void Substituicao(QStringList& selecao);

}  // namespace tavro::printing::returns::orvelo
