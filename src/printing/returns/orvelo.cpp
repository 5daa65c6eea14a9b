// The orvelo plants' return notes: taquemo's form of 96 x 150 with its lower item listing,
// brenoca's shorter one (statements tagged "PRG#7920"), orvelo's own form of 86 x 160, and the
// hand-over by the company of the return the user stands on (orvelo, orvelo_continuo).

#include "printing/returns/orvelo.h"
#include "printing/common/orvelo.h"

#include "printing/common/orvelo_plantas.h"

#include "printing/returns/corrida_devolucoes.h"
#include "printing/returns/layouts.h"

#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "platform/ui/dialogs.h"
#include "printing/common/registro.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;
namespace forma = tavro::printing::formularios::orvelo;
using namespace tavro::printing::returns::orvelo;

// Prints a return note by handing Executa a Membro, which holds the page size, a function that
// patches the return query and a function that prints the fetched return. The tables of cells give
// columns, masks and widths, and three PaginaPadrao constants gather them for ImprimePaginaPadrao.
// The company read by EmpresaCorrente decides which form impressao_nota_devolucao_orvelo and its
// _continuo variant use. The query helpers at the end address the select list by fixed index, so
// they depend on the order of lines in the base query.
constexpr const char* kDesconto = "#,0.00;0";

// ----- taquemo

const Campo kCabecalhoTaquemo[] = {
    {.linha = 8, .coluna = 5, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {8, 48, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {11, 5, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {11, 123, "DATA_EMISSAO", nullptr},
    {13, 5, "ENDERECO_CLIENTE", nullptr},
    {13, 81, "BAIRRO_CLIENTE", nullptr},
    {13, 104, "CEP_CLIENTE", nullptr},
    {13, 123, "DATA_ENTRADA", nullptr},
    {15, 5, "CIDADE_CLIENTE", nullptr},
    {15, 61, "FONE_CLIENTE", nullptr},
    {15, 83, "UF_CLIENTE", nullptr},
    {15, 92, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
    {15, 123, "HORA_ENTRADA", nullptr},
};

// Row 0 is relative: the current item row is supplied when the cells are printed. The description
// starts at column 16 and is cut to 40 characters, so it ends by column 55, clear of QUANTIDADE at
// 68.
const Campo kProdutoTaquemo[] = {
    {0, 6, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 16, .campo = "DESCRICAO_PRODUTO", .corte = 40},
    {0, 68, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 78, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 82, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 91, "PESO", "#,###,###.000", 7, Ajuste::Preenche},
    {0, 104, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 122, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    {0, 134, "ALIQUOTA_ICMS", "#0.0"},
};

// The plant's form, with the freight and the weights of a return.
const Campo kProprioTaquemo[] = {
    {45, 21, "FRETE", kValor},
    {52, 100, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {52, 120, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};
// Junta builds this vector at run time, so the line has to stay above kTaquemo. Objects of one
// source file are initialised in the order they are defined, and kTaquemo would otherwise read a
// vector not yet built.
const std::vector<Campo> kTotaisTaquemo = Junta({orvelo_plantas::kTaquemo, kProprioTaquemo});

// Fixed text, printed whatever the return holds. The 0,00 shares row 45 with the freight and has
// no query column behind it.
const TextoFixo kLiteraisTaquemo[] = {
    {3, 100, "XX"},
    {45, 46, "0,00"},
};

// The discount cells reuse columns 16 and 122 of the product table, so discounts line up under the
// descriptions and the totals. Moving either product column means moving its counterpart here.
const PaginaPadrao kTaquemo = {
    {3, 120},
    kCabecalhoTaquemo,
    {11, 92},
    BlocoItens{21,
               kProdutoTaquemo,
               {.linha = 0, .coluna = 16, .campo = "DESCRICAO_PRODUTO", .corte = 40},
               {0, 122, "VALOR_DESCONTO", kDesconto, 10, Ajuste::Preenche},
               16,
               16,
               122,
               20},
    kTotaisTaquemo,
    kLiteraisTaquemo,
    {55, 61, 5},
};

// The lower listing: every item row takes a line from row 72, only product rows print.
const Campo kListagemTaquemo[] = {
    {0, 9, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 17, .campo = "DESCRICAO_PRODUTO", .corte = 40},
    {0, 101, "PESO", "#,###,###.000", 7, Ajuste::Preenche},
    {0, 108, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 122, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
};

// ----- brenoca

const Campo kCabecalhoBernoca[] = {
    {.linha = 7, .coluna = 5, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40},
    {7, 47, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {10, 5, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {11, 123, "DATA_EMISSAO", nullptr},
    {12, 5, "ENDERECO_CLIENTE", nullptr},
    {13, 81, "BAIRRO_CLIENTE", nullptr},
    {13, 103, "CEP_CLIENTE", nullptr},
    {13, 123, "DATA_ENTRADA", nullptr},
    {14, 5, "CIDADE_CLIENTE", nullptr},
    {15, 61, "FONE_CLIENTE", nullptr},
    {15, 81, "UF_CLIENTE", nullptr},
    {15, 92, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
    {15, 123, "HORA_ENTRADA", nullptr},
};

// The same fields and masks as taquemo's items, but at other columns: the quantity at 72 instead
// of 68, the unit price at 100 instead of 104, the total at 118 instead of 122. That is why the
// two forms cannot share one table.
const Campo kProdutoBernoca[] = {
    {0, 6, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 16, .campo = "DESCRICAO_PRODUTO", .corte = 40},
    {0, 72, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 83, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 87, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 91, "PESO", "#,###,###.000", 7, Ajuste::Preenche},
    {0, 100, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 118, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    {0, 133, "ALIQUOTA_ICMS", "#0.0"},
};

// These boxes sit higher than taquemo's: the freight on row 41 instead of 45, the weights on 49
// instead of 52.
const Campo kProprioBernoca[] = {
    {41, 21, "FRETE", kValor},
    {49, 100, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {49, 120, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};
// Has to be defined before kBernoca, for the same order of initialisation as taquemo's totals.
const std::vector<Campo> kTotaisBernoca = Junta({orvelo_plantas::kBrenoca, kProprioBernoca});

// Row 39 has two constant zeros besides the one next to the freight. This form's query does not go
// through Substituicao, so a cell for the columns that helper adds would need the call as well.
const TextoFixo kLiteraisBernoca[] = {
    {2, 85, "XX"},
    {39, 75, "0,00"},
    {39, 101, "0,00"},
    {41, 46, "0,00"},
};

const PaginaPadrao kBernoca = {
    {2, 120},
    kCabecalhoBernoca,
    {11, 88},
    BlocoItens{20,
               kProdutoBernoca,
               {.linha = 0, .coluna = 16, .campo = "DESCRICAO_PRODUTO", .corte = 40},
               {0, 122, "VALOR_DESCONTO", kDesconto, 10, Ajuste::Preenche},
               16,
               16,
               122,
               20},
    kTotaisBernoca,
    kLiteraisBernoca,
    {51, 61, 5},
};

// ----- orvelo's own form

const Campo kCabecalhoOrvelo[] = {
    {.linha = 12, .coluna = 1, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64},
    {12, 51, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {16, 1, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {16, 140, "DATA_EMISSAO", nullptr},
    {19, 1, "ENDERECO_CLIENTE", nullptr},
    {19, 83, "BAIRRO_CLIENTE", nullptr},
    {19, 112, "CEP_CLIENTE", nullptr},
    {19, 140, "DATA_ENTRADA", nullptr},
    {21, 1, "CIDADE_CLIENTE", nullptr},
    {21, 61, "FONE_CLIENTE", nullptr},
    {21, 89, "UF_CLIENTE", nullptr},
    {21, 96, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
    {21, 140, "HORA_ENTRADA", nullptr},
};

// This form also prints CLASSIFICACAO_FISCAL, cut to 5 characters at column 69, which ends it by
// column 73, ahead of the tax situation at 76. A new column must fit in the same way: its start
// plus its width or cut may not reach the next start.
const Campo kProdutoOrvelo[] = {
    {0, 1, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 11, .campo = "DESCRICAO_PRODUTO", .corte = 40},
    {0, 60, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 69, .campo = "CLASSIFICACAO_FISCAL", .corte = 5},
    {0, 76, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 84, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 97, "PESO", "#,###,###.000", 7, Ajuste::Preenche},
    {0, 113, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 135, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    {0, 148, "ALIQUOTA_ICMS", "#0.0"},
};

// The ICMS boxes and the freight.
const Campo kValores[] = {
    {56, 19, "BASE_ICMS", kValor},
    {56, 50, "IMPOSTO_ICMS", kValor},
    {56, 85, "BASE_ICMS_SUBSTITUICAO", kValor},
    {56, 115, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
    {56, 145, "TOTAL_PRODUTOS", kValor},
    {59, 19, "FRETE", kValor},
};
// The volumes and weights.
const Campo kPesos[] = {
    {68, 120, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {68, 146, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};
// Has to stay above kOrvelo, which takes the finished vector. The two ICMS-substitution cells in
// kValores read columns that Substituicao writes into the query, so the form must keep that call.
const std::vector<Campo> kTotaisOrvelo = Junta({kValores, forma::kValoresTransportadora, kPesos});

const TextoFixo kLiteraisOrvelo[] = {
    {6, 116, "XX"},
    {59, 54, "0,00"},
};

// As on taquemo's form, the discount's description and amount reuse the product columns, here 11
// and 135.
const PaginaPadrao kOrvelo = {
    {4, 117},
    kCabecalhoOrvelo,
    {16, 96},
    BlocoItens{32,
               kProdutoOrvelo,
               {.linha = 0, .coluna = 11, .campo = "DESCRICAO_PRODUTO", .corte = 40},
               {0, 135, "VALOR_DESCONTO", kDesconto, 10, Ajuste::Preenche},
               8,
               11,
               141,
               20},
    kTotaisOrvelo,
    kLiteraisOrvelo,
    {72, 79, 2},
};

// Fills in only the page; the caller adds consulta, imprime and, where needed, etiqueta before
// Executa. The pitch settings are common to the forms here, so only the line and column counts
// vary.
Membro formulario(int linhas, int colunas)
{
    Membro membro;
    membro.pagina = {linhas, colunas, Oito, S20cpp};
    return membro;
}

}  // namespace

// Company 4 is also sent here by the other entry points, in this file and in orvelo_pelumar.cpp,
// so a change to this form reaches their users too.
void impressao_nota_devolucao_orvelo_taquemo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Membro membro = formulario(96, 150);
    // The helpers extend or replace existing elements and insert none. The indexes 11, 30 and 80
    // therefore all refer to the base query, and the calls do not shift one another.
    membro.consulta = [](QStringList& selecao, QStringList&) {
        HoraEntrada(selecao, 11);
        TipoNota(selecao, 30);
        Substituicao(selecao);
    };
    membro.imprime = [](Devolucao& d) {
        ImprimePaginaPadrao(d, kTaquemo);
        // The number goes just above the lower listing, padded with zeros to six digits: 1234
        // prints as 001234.
        d.rd.ImpF(66, 118, Mascara("000000", d.numero), 8);
        // The listing opens its own item query by the return's id, so it does not depend on a
        // cursor used for the standard page.
        auto itens = AbreConsulta(ConsultaItens(), "ID_DEVOLUCAO_CLIENTE", Valor(d.linha, "ID_DEVOLUCAO_CLIENTE"));
        int linha = 71;
        for (itens->First(); !itens->Eof(); itens->Next()) {
            // The row advances before the product test, so a discount or note row leaves a blank
            // line. For product, discount, product the two products land on rows 72 and 74.
            ++linha;
            if (!itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
                ImprimeCelulas(d.rd, *itens, kListagemTaquemo, linha);
        }
    };
    Executa(tela, rd, membro);
}

void impressao_nota_devolucao_orvelo_bernoca(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Membro membro = formulario(96, 150);
    membro.etiqueta = QStringLiteral("PRG#7920");
    membro.consulta = [](QStringList& selecao, QStringList&) {
        // Replaces element 1 whole to put the tag inside the statement. The new text must keep
        // opening the SELECT with the return's id and a trailing comma, since the columns of the
        // next elements follow it.
        selecao[1] = QStringLiteral("SELECT /*PRG#7920*/ DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,");
        HoraEntrada(selecao, 11);
        TipoNota(selecao, 28);
    };
    membro.imprime = [](Devolucao& d) {
        ImprimePaginaPadrao(d, kBernoca);
        d.rd.ImpF(66, 118, Mascara("000000", d.numero), 8);
    };
    Executa(tela, rd, membro);
}

void impressao_nota_devolucao_orvelo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    // This read is not guarded: an exception goes straight to the caller, whereas the _continuo
    // variant turns it into a warning.
    const double empresa = EmpresaCorrente(tela, QString());
    if (empresa == 4) {
        impressao_nota_devolucao_orvelo_taquemo(tela, rd);
        // Abort() leaves by exception, so control does not run on into orvelo's own form and print
        // the return a second time. The caller's remaining steps are skipped too.
        Abort();
    }
    if (empresa == 5) {
        impressao_nota_devolucao_orvelo_bernoca(tela, rd);
        Abort();
    }
    Membro membro = formulario(86, 160);
    membro.consulta = [](QStringList& selecao, QStringList&) {
        HoraEntrada(selecao, 11);
        TipoNota(selecao, 28);
        Substituicao(selecao);
    };
    membro.imprime = [](Devolucao& d) { ImprimePaginaPadrao(d, kOrvelo); };
    Executa(tela, rd, membro);
}

void impressao_nota_devolucao_orvelo_continuo(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    double empresa = 0;
    // Only the company lookup is guarded. An error raised while a form prints passes through
    // unchanged and is not reported as a missing note.
    try {
        empresa = EmpresaCorrente(tela, QStringLiteral("PRG #7956"));
    } catch (const Exception& e) {
        if (ConexaoPerdida(e))
            throw;
        AvisaNotaNaoEncontrada();
        return;
    }
    // Just two forms are possible here: company 4 takes taquemo's, and every other value,
    // including the 0 of a return without a note, takes brenoca's.
    if (int(empresa) == 4)
        impressao_nota_devolucao_orvelo_taquemo(tela, rd);
    else
        impressao_nota_devolucao_orvelo_bernoca(tela, rd);
}

namespace tavro::printing::returns::orvelo {

double EmpresaCorrente(TF_Devolucao_Nota_Saida* tela, const QString& etiqueta)
{
    // Active() is tested first so that IsEmpty() is not asked of a closed dataset. With no current
    // return the id is 0 and the query still runs with it.
    const double id =
        tela->Q_Devolucao->Active() && !tela->Q_Devolucao->IsEmpty() ? Valor(*tela->Q_Devolucao, "ID_DEVOLUCAO_CLIENTE") : 0;
    // A return may be linked to several outbound notes, but only the first row is read. With links
    // 31 and 40, the note of link 31 decides the company.
    auto q = AbreConsulta(Etiquetada({QStringLiteral(" SELECT codigo_empresa"), QStringLiteral("  FROM TAVRO_MAT.NOTA_SAIDA NS,"),
                                      QStringLiteral("       TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN"),
                                      QStringLiteral(" WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA"),
                                      QStringLiteral("   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE "),
                                      // the first note, made stable
                                      QStringLiteral(" ORDER BY DCN.ID_DEVOLUCAO_CLIENTE_NOTA")},
                                     etiqueta),
                          "ID_DEVOLUCAO_CLIENTE", id);
    // No row gives 0, which matches neither of the companies the callers test for, 4 and 5.
    return q->IsEmpty() ? 0 : Valor(*q, "CODIGO_EMPRESA");
}

void AvisaNotaNaoEncontrada()
{
    tavro::ui::MessageBox(QStringLiteral("Nota Fiscal não encontrada para impressão."), QStringLiteral(".:: Advertência ::."),
                          tavro::ui::MB_OK | tavro::ui::MB_ICONWARNING);
}

// The text is appended to element `depois`, so the list keeps its length. That element must
// already end with a comma, and another column must follow, because the added text ends with a
// comma itself. The precision 0 drops fractions of a second.
void HoraEntrada(QStringList& selecao, int depois)
{
    selecao[depois] += QStringLiteral("\n       TO_CHAR(LOCALTIMESTAMP(0),'HH24:MI:SS') HORA_ENTRADA,");
}

// Appends under the same comma rule as HoraEntrada. The index differs between forms, 30 for
// taquemo and 28 for the others.
void TipoNota(QStringList& selecao, int depois)
{
    selecao[depois] += QStringLiteral("\n       DEVOLUCAO_CLIENTE.TIPO_NOTA,");
}

void Substituicao(QStringList& selecao)
{
    // Overwrites the element, so VALOR_TOTAL_IPI is written here along with the two new columns;
    // leaving it out would drop it from the result. The list needs at least 81 elements, and the
    // query must have NOTA_ENTRADA among its tables. The last column has no trailing comma, so a
    // further column cannot simply follow.
    selecao[80] = QStringLiteral(
        "       TAVRO_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI, \n"
        "       TAVRO_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS_SUBSTITUICAO, \n"
        "       TAVRO_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS_SUBSTITUICAO ");
}

}  // namespace tavro::printing::returns::orvelo
