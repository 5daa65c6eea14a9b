// The item-limit forms: brusqal and the orvelo plants taquemo and brenoca. Their header, titles,
// body, totals, carrier and stub cells, the limit counted before a note is placed, and what is
// recorded of the notes printed (own numbers).

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

namespace standalone_test {
namespace {

using tavro::ui::Button;
using Layout = void (*)(QObject*, TRDprint*);

class ItemLimit : public StandaloneFixture {
protected:
    // Runs the layout through the set-up dialog; true when it ended with the silent abort.
    bool imprime(Layout layout)
    {
        expectSetup();
        try {
            layout(tela.get(), tela->RDprint);
        } catch (const EAbort&) {
            return true;
        }
        return false;
    }
    const tavro::report::ReportDocument& documento(std::size_t i = 0) { return output.reports.at(i).document; }
};

struct Forma {
    const char* nome;
    Layout layout;
    int linhas, colunas, limite;
    int linhaNumero, colunaNumero;  // the note number
    int primeiroItem;               // the first item's line
    int colunaCodigo, larguraCodigo;
    int colunaCif;
};
const Forma kFormas[] = {
    {"taquemo", impressao_nota_avulsa_orvelo_taquemo, 96, 150, 20, 3, 120, 22, 6, 7, 16},
    {"brenoca", impressao_nota_avulsa_orvelo_brenoca, 96, 150, 20, 2, 120, 21, 6, 7, 16},
    {"brusqal", ImpressaoNotaAvulsaBrusqal, 66, 160, 13, 4, 128, 22, 1, 5, 11},
};

class Formas : public ItemLimit, public ::testing::WithParamInterface<Forma> {};
INSTANTIATE_TEST_SUITE_P(Standalone, Formas, ::testing::ValuesIn(kFormas),
                         [](const auto& info) { return std::string(info.param.nome); });

// Up to the limit a note prints and is recorded: printed mark, titles after the number (the part
// from the first '-' kept, a number without one replaced), the last number moved up to it.
TEST_P(Formas, ABodyUpToTheLimitPrintsAndIsRecorded)
{
    const Forma& f = GetParam();
    empresa(1, 100);
    Nota n = NotaDe(10, f.limite);
    n.numero = 500;
    n.titulos = {"123-1", "77"};
    nota(n);
    seleciona({10});
    EXPECT_FALSE(imprime(f.layout));
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = documento();
    EXPECT_EQ(d.geometry.lines, f.linhas);
    EXPECT_EQ(d.geometry.columns, f.colunas);
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_EQ(cells(d, 0, f.linhaNumero, f.colunaNumero, 6), "000500");
    EXPECT_EQ(cells(d, 0, f.primeiroItem, f.colunaCodigo, f.larguraCodigo), QString("101").rightJustified(f.larguraCodigo));
    EXPECT_EQ(cells(d, 0, f.primeiroItem + f.limite - 1, f.colunaCodigo, f.larguraCodigo),
              QString::number(100 + f.limite).rightJustified(f.larguraCodigo));
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "500-1,500");
    EXPECT_EQ(int(sequencia()), 500);
}

// One line more (the CIF freight line counted) refuses the note before anything of it is placed:
// the note before it prints and is recorded, then the message and the silent abort.
TEST_P(Formas, OneLineMoreRefusesTheNoteAfterPrintingTheOnesBefore)
{
    const Forma& f = GetParam();
    empresa(1, 100);
    Nota primeira = NotaDe(10, 1);
    primeira.numero = 300;
    primeira.titulos = {"X-1"};
    nota(primeira);
    Nota longa = NotaDe(11, f.limite - 1);
    longa.numero = 301;
    longa.observacoesCorpo = "UMA LINHA DE OBSERVACAO";
    longa.tipoFrete = "C";
    longa.frete = 50;
    longa.titulos = {"Y-1"};
    nota(longa);
    seleciona({10, 11});
    expectSetup();
    dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
    EXPECT_THROW(f.layout(tela.get(), tela->RDprint), EAbort);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(documento().pages.size(), 1);
    EXPECT_EQ(cells(documento(), 0, f.linhaNumero, f.colunaNumero, 6), "000300");
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "300-1");
    EXPECT_EQ(situacao(11), "G");
    EXPECT_EQ(titulos(11), "Y-1");
    EXPECT_EQ(int(sequencia()), 300);
    EXPECT_FALSE(database->InTransaction());
}

// The CIF freight line follows the body after a blank line on a short body.
TEST_P(Formas, TheCifLineFollowsAShortBodyAfterABlankLine)
{
    const Forma& f = GetParam();
    empresa(1, 100);
    Nota n = NotaDe(10, 2);
    n.numero = 7;
    n.tipoFrete = "C";
    n.frete = 50;
    nota(n);
    seleciona({10});
    EXPECT_FALSE(imprime(f.layout));
    const auto& d = documento();
    EXPECT_TRUE(line(d, 0, f.primeiroItem + 2).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 0, f.primeiroItem + 3, f.colunaCif, 90),
              "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 50,00");
}

// An own-number note without a number, or one of a company without a sequence row, is refused:
// nothing printed, nothing recorded.
TEST_P(Formas, ANoteWithoutNumberOrSequenceIsRefused)
{
    const Forma& f = GetParam();
    empresa(1, 100);
    empresa(2, 0, false);
    nota(NotaDe(10, 1));
    Nota outra = NotaDe(11, 1);
    outra.empresa = 2;
    outra.numero = 9;
    nota(outra);
    for (auto [chave, mensagem] :
         {std::pair{10.0, "A nota 10 não tem número; não foi impressa."},
          std::pair{11.0, "A empresa 2 não tem sequência de notas fiscais de saída; a nota não foi impressa."}}) {
        SCOPED_TRACE(chave);
        seleciona({chave});
        expectSetup();
        try {
            f.layout(tela.get(), tela->RDprint);
            ADD_FAILURE() << "printed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), mensagem);
        }
        EXPECT_TRUE(output.reports.empty());
        EXPECT_EQ(situacao(chave), "G");
        EXPECT_FALSE(tela->RDprint->Aberto());
    }
}

// A note printed before prints its stored number again and changes nothing.
TEST_P(Formas, AReprintChangesNothing)
{
    const Forma& f = GetParam();
    empresa(1, 900);
    Nota n = NotaDe(10, 1);
    n.numero = 400;
    n.situacao = "I";
    n.titulos = {"400-1"};
    nota(n);
    seleciona({10});
    EXPECT_FALSE(imprime(f.layout));
    EXPECT_EQ(cells(documento(), 0, f.linhaNumero, f.colunaNumero, 6), "000400");
    EXPECT_EQ(int(sequencia()), 900);
    EXPECT_EQ(titulos(10), "400-1");
}

// ----- the forms' own cells

TEST_F(ItemLimit, TaquemoHeaderTitlesTotalsCarrierAndStub)
{
    empresa(2, 100);
    Nota n = NotaDe(10, 2);
    n.empresa = 2;
    n.numero = 321;
    n.tipoPessoa = "E";
    n.transportadora = false;
    n.itens[0].descricao = QString(50, 'A');
    n.itens[1].descricao = QString(50, 'B') + "C";
    n.titulos = {"T-1", "T-2", "T-3", "T-4", "T-5", "T-6"};
    n.observacoesCorpo = "OBSERVACAO DO CORPO";
    n.observacoesAdicionais = QString(50, 'O');
    nota(n);
    exec(
        "INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, "
        "codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacoes) "
        "VALUES (10, 1, 1, '5101', 300, 12, 36, 'ICMS NORMAL')");
    seleciona({10});
    EXPECT_FALSE(imprime(impressao_nota_avulsa_orvelo_taquemo));
    const auto& d = documento();
    EXPECT_EQ(d.geometry.linesPerInch, 8);
    EXPECT_EQ(cells(d, 0, 3, 87, 2), "XX");
    EXPECT_EQ(cells(d, 0, 8, 5, 40), "VENDA DE PRODUCAO DO ESTABELECIMENTO    ");
    EXPECT_EQ(cells(d, 0, 8, 48, 5), "5.101");
    EXPECT_EQ(cells(d, 0, 11, 5, 21), "77 - CLIENTE UM LTDA ");
    EXPECT_EQ(cells(d, 0, 11, 92, 18), "00.000.000/0000-00");
    EXPECT_EQ(cells(d, 0, 11, 123, 10), "15/12/2026");
    EXPECT_EQ(cells(d, 0, 13, 5, 8), "RUA A 10");
    EXPECT_EQ(cells(d, 0, 13, 123, 10), "16/12/2026");
    EXPECT_EQ(cells(d, 0, 15, 92, 6), "ISENTO");
    // five slots: the fifth on line 19 at the right-hand columns, no sixth
    // the titles as stored: renumbered after the note before the page was built
    EXPECT_EQ(cells(d, 0, 17, 12, 5), "321-1");
    EXPECT_EQ(cells(d, 0, 17, 38, 10), "31/01/2027");
    EXPECT_EQ(cells(d, 0, 17, 57, 10), "    100,00");
    EXPECT_EQ(cells(d, 0, 17, 79, 5), "321-2");
    EXPECT_EQ(cells(d, 0, 18, 12, 5), "321-3");
    EXPECT_EQ(cells(d, 0, 18, 79, 5), "321-4");
    EXPECT_EQ(cells(d, 0, 19, 79, 5), "321-5");
    EXPECT_TRUE(cells(d, 0, 19, 1, 78).trimmed().isEmpty());
    EXPECT_FALSE(line(d, 0, 20).contains("321-6"));
    // 50 characters take one line, 51 two
    EXPECT_EQ(cells(d, 0, 22, 16, 50), QString(50, 'A'));
    EXPECT_EQ(cells(d, 0, 23, 16, 50), QString(50, 'B'));
    EXPECT_EQ(cells(d, 0, 24, 16, 2), "C");
    EXPECT_EQ(cells(d, 0, 25, 16, 19), "OBSERVACAO DO CORPO");
    EXPECT_EQ(cells(d, 0, 23, 68, 7), "    002");
    EXPECT_EQ(cells(d, 0, 23, 122, 10), "     20,00");
    EXPECT_EQ(cells(d, 0, 43, 75, 4), "7,00");
    EXPECT_EQ(cells(d, 0, 43, 101, 4), "8,00");
    EXPECT_EQ(cells(d, 0, 45, 21, 4), "0,00");
    EXPECT_EQ(cells(d, 0, 45, 126, 5), "30,00");
    EXPECT_EQ(cells(d, 0, 48, 5, 9), "O PROPRIO");
    EXPECT_EQ(cells(d, 0, 52, 100, 6), "120,00");
    // the producer of company 2, then the additional observations, in pieces of 48
    EXPECT_EQ(cells(d, 0, 55, 5, 48), "MERCADORIA PRODUZIDA POR FRIGORIFICO ORVELAN S/A");
    EXPECT_EQ(cells(d, 0, 56, 5, 7), " SIF 22");
    EXPECT_EQ(cells(d, 0, 57, 5, 48), QString(48, 'O'));
    EXPECT_EQ(cells(d, 0, 58, 5, 3), "OO");
    EXPECT_EQ(cells(d, 0, 55, 54, 7), "   5101");
    EXPECT_EQ(cells(d, 0, 55, 111, 5), "12,00");
    EXPECT_EQ(cells(d, 0, 66, 36, 29), "Cliente: 77 - CLIENTE UM LTDA");
    EXPECT_EQ(cells(d, 0, 66, 90, 18), "Valor Total: 30,00");
    EXPECT_EQ(cells(d, 0, 66, 118, 6), "000321");
    EXPECT_EQ(cells(d, 0, 70, 75, 6), "000321");
    // the short list: one line an item, 50 characters
    EXPECT_EQ(cells(d, 0, 73, 17, 51), QString(50, 'B') + " ");
    EXPECT_EQ(cells(d, 0, 73, 122, 10), "     20,00");
}

// Taquemo's 21 body lines: 19 items, one of 51 characters (two lines), and the CIF freight line.
TEST_F(ItemLimit, TaquemoCountsContinuationLines)
{
    empresa(1, 100);
    Nota n = NotaDe(10, 19);
    n.numero = 5;
    n.itens[3].descricao = QString(51, 'L');
    n.tipoFrete = "C";
    n.frete = 10;
    nota(n);
    seleciona({10});
    expectSetup();
    dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
    EXPECT_THROW(impressao_nota_avulsa_orvelo_taquemo(tela.get(), tela->RDprint), EAbort);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");
}

TEST_F(ItemLimit, BrenocaMarksItsStatementsAndPrintsFourTitles)
{
    empresa(1, 100);
    Nota n = NotaDe(10, 1);
    n.numero = 78;
    n.titulos = {"T-1", "T-2", "T-3", "T-4", "T-5"};
    nota(n);
    seleciona({10});
    EXPECT_FALSE(imprime(impressao_nota_avulsa_orvelo_brenoca));
    const auto& d = documento();
    EXPECT_EQ(cells(d, 0, 2, 85, 2), "XX");
    EXPECT_EQ(cells(d, 0, 18, 79, 4), "78-4");
    EXPECT_FALSE(line(d, 0, 19).contains("78-5"));
    EXPECT_EQ(cells(d, 0, 39, 101, 4), "8,00");  // VALOR_ICMS_SUBSTITUICAO
    EXPECT_EQ(cells(d, 0, 64, 118, 6), "000078");
    EXPECT_TRUE(line(d, 0, 70).trimmed().isEmpty());  // no short item list
}

// Brusqal's titles flow on line 18 and wrap before column 146; its description prints whole.
TEST_F(ItemLimit, BrusqalTitlesFlowAndTheDescriptionPrintsWhole)
{
    empresa(1, 100);
    Nota n = NotaDe(10, 1);
    n.numero = 12;
    n.itens[0].descricao = QString(60, 'D') + QString::fromUtf8("ó");
    // 40 characters each once renumbered after the note ("12-N...-1")
    const QString meio(15, 'N');
    n.titulos = {"T-" + meio + "-1", "T-" + meio + "-2", "T-" + meio + "-3", "T-" + meio + "-4"};
    const QString vinte = "12-" + meio;
    nota(n);
    seleciona({10});
    EXPECT_FALSE(imprime(ImpressaoNotaAvulsaBrusqal));
    const auto& d = documento();
    EXPECT_EQ(cells(d, 0, 18, 1, 40), vinte + "-1  31/01/2027  100,00");
    EXPECT_EQ(cells(d, 0, 18, 51, 20), vinte + "-2");
    EXPECT_EQ(cells(d, 0, 18, 101, 20), vinte + "-3");
    EXPECT_EQ(cells(d, 0, 19, 1, 20), vinte + "-4");
    EXPECT_EQ(cells(d, 0, 22, 9, 61), QString(60, 'D') + QString::fromUtf8("ó"));  // as stored
    EXPECT_EQ(cells(d, 0, 41, 85, 4), "0,00");
    EXPECT_EQ(cells(d, 0, 46, 2, 15), "TRANSPORTES SUL");
    EXPECT_EQ(cells(d, 0, 48, 2, 9), "RODOVIA 1");
}

}  // namespace
}  // namespace standalone_test
