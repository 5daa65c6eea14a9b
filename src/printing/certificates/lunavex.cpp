// Lunavex's sanitary certificates (lunavex, lunavexnorte) and transit guide. The certificates hold
// 12 body lines from row 11, an asterisk rule of 73 and chunks of 126; the guide sorts its rows by
// product, holds 15 lines from row 12 and keeps its observations in a block at the foot of the page.

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"
#include "printing/certificates/lunavex.h"

#include "platform/db/query.h"

namespace {

using namespace tavro::printing::certificates;
using namespace tavro::printing::certificates::campos;

// Describes the pages as tables of cells, each a row, a column and a function that makes the text
// from the Contexto, and joins such a table to a Corpo that ImprimeCorpo prints. CorpoLunavex
// supplies the certificate body for a block its caller chooses; lunavexnorte and novacor take the
// returned copy and change single members. The guide has a Corpo of its own and rewrites the query
// before printing. Small functions like this one combine fields for one cell; here the dash is
// added without a test, so it prints even when a part is empty.
QString transportePlaca(const Contexto& c)
{
    return transporte(c) + QStringLiteral(" - ") + placa(c);
}
// Takes a Contexto it does not use because a cell needs this signature. The fixed text stands at
// row 26, column 86, where kBlocoLunavex has remetenteRegra.
QString valdrinense(const Contexto&)
{
    return QStringLiteral("VALDRINENSE DISTRIBUIDORA LTDA");
}

const Celula kBlocoNorte[] = {
    {24, 22, notas},
    {24, 52, serie},
    {24, 116, temperatura},
    {26, 86, valdrinense},
    {27, 86, consignatarioDiversos},
    {28, 86, embarcador},
    {29, 29, transportePlaca},
    {29, 86, destinoDiversos},
    {30, 30, horaLacre},
    {30, 86, numeroLacre},
    {31, 61, vias},
    {34, 76, dia, kP10},
    {34, 86, mes, kP10},
    {34, 126, ano2, kP10},
};

// ----- the guide

QString carimbo(const Contexto&)
{
    return QStringLiteral("CARIMBO OFICIAL");
}
// The establishment in the query row wins; an empty one falls back to sif, so a sif of 123 gives
// "S.I.F 123".
QString origemOuSif(const Contexto& c)
{
    const QString origem = Texto(c.rel, "ESTABELECIMENTO_ORIGEM");
    return origem.isEmpty() ? QStringLiteral("S.I.F ") + sif(c) : origem;
}
QString lacreSif(const Contexto& c)
{
    return numeroLacre(c) + QStringLiteral(" / S.I.F ") + sif(c);
}

// Weight and quantity stand at columns 76 and 96, the same as in the guide's body lines. Row 34
// has two cells because text, column and condition change together: diversos at 86, destino at 84.
const Celula kBlocoGuia[] = {
    {27, 18, notas},
    {27, 58, serie},
    {27, 122, temperatura},
    {27, 76, pesoPagina},
    {27, 96, quantidadePagina9},
    {29, 28, pontoEmbarque},
    {29, 84, remetenteRegra},
    {31, 28, carimbo},
    {31, 84, consignatarioDiversos},
    {32, 35, origemOuSif},
    {32, 86, embarcadorRegra},
    {34, 33, transporte},
    {34, 86, diversos, kP17, seDiversos},
    {34, 84, destino, kP17, seNaoDiversos},
    {35, 35, horaLacre},
    {35, 84, lacreSif},
    {37, 74, vias},
    {39, 72, cidade},
    {39, 98, dia, kP10},
    {39, 110, mes, kP10},
    {39, 128, ano, kP10},
};

}  // namespace

namespace tavro::printing::certificates {

// The header declares this array extern with 16 elements, which gives a const array the linkage
// novacor.cpp needs; a cell added or removed here needs the same change of count there.
const Celula kBlocoLunavex[] = {
    {24, 22, campos::notas},
    {24, 52, campos::serie},
    {24, 76, campos::pesoPagina},
    {24, 97, campos::quantidadePagina},
    {24, 116, campos::temperatura},
    {26, 86, campos::remetenteRegra},
    {27, 86, campos::consignatarioDiversos},
    {28, 86, campos::embarcadorRegra},
    {29, 29, transportePlaca},
    {29, 86, campos::destinoDiversos},
    {30, 30, campos::horaLacre},
    {30, 86, campos::numeroLacre},
    {31, 61, campos::vias},
    {34, 76, campos::dia, kP10},
    {34, 86, campos::mes, kP10},
    {34, 126, campos::ano2, kP10},
};

// Twelve lines from row 11 end at row 22, clear of the certificate blocks, which begin at row 24.
// The lambda copies the span, not the cells, so the array passed in must outlive the Corpo; both
// blocks here are namespace-scope arrays. The result is returned by value, so what one caller
// changes does not reach another.
Corpo CorpoLunavex(std::span<const Celula> bloco)
{
    return Corpo{
        .B = 11,
        .C = 12,
        .K = 0,
        .descricao = 9,
        .peso = 76,
        .quantidade = 97,
        .natureza = 110,
        .guardaNaTela = false,
        .antesItem = {124},
        .aposItens = {124},
        .antesObservacao = {124},
        .outraObservacao = {124},
        .observacao = Observacao::T,
        .regra = 73,
        .colunaRegra = 9,
        .atributoRegra = kP10,
        .pedaco = 126,
        .colunaPedaco = 9,
        .inicio = RegraRemetenteLunavex,
        .bloco = [bloco](Contexto& c) { ImprimeCelulas(c, bloco); },
    };
}

}  // namespace tavro::printing::certificates

void impressao_certificado_sanitario_lunavex(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ImprimeCorpo(tela, CorpoLunavex(kBlocoLunavex));
}

void impressao_certificado_sanitario_lunavexnorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    Corpo corpo = CorpoLunavex(kBlocoNorte);
    // kBlocoNorte has no remetenteRegra or embarcadorRegra cell, so the sender rule is dropped for
    // it.
    corpo.inicio = nullptr;
    ImprimeCorpo(tela, corpo);
}

// Fifteen lines from row 12 end at row 26 and the block starts on row 27, so the body has no row
// to spare.
void impressao_guia_transito_lunavex(TF_Rel_Nota_Avulsa_Certificado_Inspecao** tela)
{
    ImprimeCorpo(tela,
                 Corpo{
                     .B = 12,
                     .C = 15,
                     .K = 0,
                     .descricao = 5,
                     .peso = 76,
                     .quantidade = 96,
                     .natureza = 115,
                     .larguraQuantidade = 9,
                     .guardaNaTela = false,
                     .observacao = Observacao::Rodape,
                     .pedaco = 126,
                     .colunaPedaco = 5,
                     // The rows in product order.
                     .preparo =
                         [](Tela& t) {
                             // Read before SetText replaces it: the old text becomes the inner
                             // query, so it must yield PRODUTO, DESCRICAO and NATUREZA_VOLUME and
                             // must not end in a semicolon.
                             const QString sql = t.Q_Relatorio->SQL().Text();
                             t.Q_Relatorio->Close();
                             t.Q_Relatorio->SQL().SetText(QStringLiteral("SELECT * FROM ( ") + sql +
                                                          QStringLiteral(" ) X ORDER BY PRODUTO, DESCRICAO, NATUREZA_VOLUME"));
                             t.Q_Relatorio->Open();
                         },
                     .inicio = RegraRemetenteLunavex,
                     .bloco = [](Contexto& c) { ImprimeCelulas(c, kBlocoGuia); },
                 });
}
