#pragma once
// Bank slips on the banks' pre-printed forms, one title a page: the run every form shares and the
// helpers of their page maps. The forms carry no bar code: only the variable data is printed.
//
// The run: the titles dataset is opened, N is the first row's numero_primeiro_boleto, the set-up
// is shown, and each row prints its slip with N, N + 1, ... on a page of its own. The titles get
// their bank number and the situation 'I' in one transaction, committed only once the pages were
// printed (directly or from the preview); a cancelled set-up, a preview closed without printing or
// a failure records nothing. Without a title (nothing selected, a key naming no note, a note
// without open titles) no report is opened: no form goes to the printer.

#include "printing/common/campos.h"

#include <QString>
#include <QStringList>

class TDataSet;
class TRDprint;

namespace tavro::printing::boletos {

struct Formulario {
    // The page set-up written into the component before it is opened; nullptr keeps the host's.
    void (*pagina)(TRDprint& rd);
    // Prints the slip of the current row, numbered numero.
    void (*imprime)(TRDprint& rd, const TDataSet& titulo, double numero);
};

// titulos, rd: the addresses of the host's references to its titles dataset and report component.
void ImprimeBoletos(TDataSet** titulos, TRDprint** rd, const Formulario& formulario);

// A field of the slip printed as the dataset gives its text (dates day/month/year), with the
// attribute-set value when not 0.
constexpr Campo CampoBoleto(int linha, int coluna, const char* campo, int atributo = 0)
{
    return {linha, coluna, campo, nullptr, 0, Ajuste::Nenhum, 0, atributo, true};
}

// A text whose last character falls in column fim.
void ImprimeAte(TRDprint& rd, int linha, int fim, const QString& texto, int atributo = 0);
// The regional number with thousands separators and the decimals given ("1.234,56", "1.000").
QString Numero(double valor, int decimais);
// The regional currency with two decimals ("R$ 1.234,56").
QString Moeda(double valor);
// The page of Banco do Brasil, Bradesco and Real: 24 lines of 82 columns at 12 characters per inch.
void Pagina24x82(TRDprint& rd);
// Credinosp and Real in attribute 128: the two note lines of the title at column 1 from linhaNotas,
// the payer (name - CNPJ, address - district, postal code - city - state) from linhaSacado.
void ImprimeNotasESacado(TRDprint& rd, const TDataSet& titulo, int linhaNotas, int linhaSacado, int colunaSacado);
// The two note lines of a title (Credinosp and Real): empty unless the configuration's
// CODIGO_COOPERATIVA is positive and the title has notes; "Nota Fiscal: " and the notes joined by
// "/", characters 1 to 55 and the 111 from 56 on.
QStringList LinhasNota(double sequencialTitulo);

}  // namespace tavro::printing::boletos

// The slip layouts: the addresses of the host's references to its titles dataset and its report.
void impressao_boleto_cambrio(TDataSet** titulos, TRDprint** rd);
void imprime_boletos_nota_saida_banco_do_brasil(TDataSet** titulos, TRDprint** rd);
void imprime_boletos_nota_saida_bradesco(TDataSet** titulos, TRDprint** rd);
void imprime_boletos_nota_saida_credinosp(TDataSet** titulos, TRDprint** rd);
void imprime_boletos_nota_saida_real(TDataSet** titulos, TRDprint** rd);
