// orvelo's standalone form: the hand-over of a selection to the plant forms by its highest company,
// the header, the amount in words beside the bills, the body limit, the producer line and what is
// recorded.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

namespace standalone_test {
namespace {

using tavro::ui::Button;

class Orvelo : public StandaloneFixture {
protected:
    // Runs the form through the set-up dialog; true when it ended with the silent abort.
    bool imprime()
    {
        expectSetup();
        try {
            impressao_nota_avulsa_orvelo(tela.get(), tela->RDprint);
        } catch (const EAbort&) {
            return true;
        }
        return false;
    }
    const tavro::report::ReportDocument& documento(std::size_t i = 0) { return output.reports.at(i).document; }
};

// The plant: the whole selection (its notes of lower companies too) prints on the plant's form,
// nothing on orvelo's, and the run ends with the silent abort.
struct Planta {
    const char* nome;
    double empresa;
    int linhaNumero;  // the plant form's number, at column 120
};
const Planta kPlantas[] = {{"taquemo", 4, 3}, {"brenoca", 5, 2}};

class Plantas : public Orvelo, public ::testing::WithParamInterface<Planta> {};
INSTANTIATE_TEST_SUITE_P(Standalone, Plantas, ::testing::ValuesIn(kPlantas),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_P(Plantas, TheHighestCompanyHandsTheWholeSelectionToThePlantForm)
{
    const Planta& p = GetParam();
    empresa(1, 100);
    empresa(p.empresa, 100);
    Nota baixa = NotaDe(10, 1);
    baixa.numero = 200;
    nota(baixa);
    Nota planta = NotaDe(11, 1);
    planta.empresa = p.empresa;
    planta.numero = 300;
    nota(planta);
    seleciona({10, 11});
    EXPECT_TRUE(imprime());
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = documento();
    EXPECT_EQ(d.geometry.lines, 96);
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, p.linhaNumero, 120, 6), "000200");
    EXPECT_EQ(cells(d, 1, p.linhaNumero, 120, 6), "000300");
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(situacao(11), "I");
}

// Companies 5 and 6: the highest is no plant, so orvelo's form prints both.
TEST_F(Orvelo, AHigherCompanyThanThePlantsPrintsHere)
{
    empresa(5, 100);
    empresa(6, 100);
    Nota a = NotaDe(10, 1);
    a.empresa = 5;
    a.numero = 40;
    nota(a);
    Nota b = NotaDe(11, 1);
    b.empresa = 6;
    b.numero = 41;
    nota(b);
    seleciona({10, 11});
    EXPECT_FALSE(imprime());
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = documento();
    EXPECT_EQ(d.geometry.lines, 86);
    EXPECT_EQ(d.geometry.columns, 160);
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, 4, 98, 6), "000040");
    EXPECT_EQ(cells(d, 1, 4, 98, 6), "000041");
    EXPECT_EQ(cells(d, 1, 71, 2, 60), QString("MERCADORIA PRODUZIDA POR IND. COM. ALIM. VELSORA LTDA SIF 66").leftJustified(60));
}

// A cancelled set-up ends the run silently before anything is placed or written.
TEST_F(Orvelo, ACancelledSetUpWritesNothing)
{
    empresa(1, 100);
    Nota n = NotaDe(10, 1);
    n.numero = 500;
    nota(n);
    seleciona({10});
    expectSetup(false);
    EXPECT_THROW(impressao_nota_avulsa_orvelo(tela.get(), tela->RDprint), EAbort);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");
}

TEST_F(Orvelo, HeaderBodyTotalsAndRecording)
{
    empresa(2, 100);
    Nota n = NotaDe(10, 1);
    n.empresa = 2;
    n.numero = 500;
    n.titulos = {"123-1"};
    n.observacoesAdicionais = "OBSERVACAO ADICIONAL";
    nota(n);
    seleciona({10});
    EXPECT_FALSE(imprime());
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = documento();
    EXPECT_EQ(cells(d, 0, 4, 98, 6), "000500");
    EXPECT_EQ(cells(d, 0, 6, 98, 2), "XX");
    EXPECT_EQ(cells(d, 0, 12, 52, 4), "5.10");
    EXPECT_EQ(cells(d, 0, 16, 1, 20), QString("77 - CLIENTE UM LTDA").leftJustified(20));
    EXPECT_EQ(cells(d, 0, 16, 96, 18), "12.345.678/0001-95");
    EXPECT_EQ(cells(d, 0, 21, 96, 9), "123456789");
    EXPECT_EQ(cells(d, 0, 25, 14, 9), "DEZ REAIS");
    EXPECT_EQ(cells(d, 0, 25, 101, 5), "500-1");  // as stored
    EXPECT_EQ(cells(d, 0, 33, 1, 7), "    101");
    EXPECT_EQ(cells(d, 0, 33, 11, 6), "ITEM 1");
    EXPECT_EQ(cells(d, 0, 33, 135, 10), "     10,00");
    EXPECT_EQ(cells(d, 0, 59, 50, 4), "0,00");
    EXPECT_EQ(cells(d, 0, 59, 145, 5), "10,00");
    EXPECT_EQ(cells(d, 0, 63, 2, 15), "TRANSPORTES SUL");
    EXPECT_EQ(cells(d, 0, 71, 2, 57), "MERCADORIA PRODUZIDA POR FRIGORIFICO ORVELAN S/A SIF 22");
    EXPECT_EQ(cells(d, 0, 72, 2, 20), "OBSERVACAO ADICIONAL");
    EXPECT_EQ(cells(d, 0, 86, 36, 29), "Cliente: 77 - CLIENTE UM LTDA");
    EXPECT_EQ(cells(d, 0, 86, 104, 18), "Valor Total: 10,00");
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "500-1");
    EXPECT_EQ(int(sequencia(2)), 500);
}

// The producer line at line 71: named for companies 2 and 6, the company's name for another, none
// for company 15.
struct Produtor {
    const char* nome;
    double empresa;
    const char* linha;
};
const Produtor kProdutores[] = {
    {"orvelan", 2, "MERCADORIA PRODUZIDA POR FRIGORIFICO ORVELAN S/A SIF 22"},
    {"outra", 7, "MERCADORIA PRODUZIDA POR EMPRESA 7 SIF 77"},
    {"quinze", 15, ""},
};

class Produtores : public Orvelo, public ::testing::WithParamInterface<Produtor> {};
INSTANTIATE_TEST_SUITE_P(Standalone, Produtores, ::testing::ValuesIn(kProdutores),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_P(Produtores, TheProducerLine)
{
    const Produtor& p = GetParam();
    empresa(p.empresa, 100);
    Nota n = NotaDe(10, 1);
    n.empresa = p.empresa;
    n.numero = 5;
    nota(n);
    seleciona({10});
    EXPECT_FALSE(imprime());
    EXPECT_EQ(line(documento(), 0, 71).trimmed(), p.linha);
}

// The amount in words: only a to z raised, so "três" prints TReS; a total of 0 prints no words and
// the first bill stays on line 25; seven bills print five.
struct Extenso {
    const char* nome;
    double total;
    const char* palavras;
};
const Extenso kExtensos[] = {{"tres", 3, "TReS REAIS"}, {"zero", 0, "         "}};

class Extensos : public Orvelo, public ::testing::WithParamInterface<Extenso> {};
INSTANTIATE_TEST_SUITE_P(Standalone, Extensos, ::testing::ValuesIn(kExtensos),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_P(Extensos, TheWordsOfTheTotalBesideFiveBills)
{
    const Extenso& e = GetParam();
    empresa(1, 100);
    Nota n(10);
    n.numero = 9;
    n.itens = {{QStringLiteral("ITEM"), e.total}};
    n.titulos = {"X-A", "X-B", "X-C", "X-D", "X-E", "X-F", "X-G"};
    nota(n);
    seleciona({10});
    EXPECT_FALSE(imprime());
    const auto& d = documento();
    EXPECT_EQ(cells(d, 0, 25, 14, 10).left(QString(e.palavras).size()), e.palavras);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cells(d, 0, 25 + i, 101, 3), QString("9-") + QChar('A' + i));
    EXPECT_TRUE(line(d, 0, 30).trimmed().isEmpty());
}

// 20 body lines print (with the CIF line); 21 refuse the note with the message and the silent abort.
TEST_F(Orvelo, TwentyBodyLinesPrintTwentyOneRefuse)
{
    empresa(1, 100);
    Nota cabe = NotaDe(10, 19);
    cabe.numero = 1;
    cabe.tipoFrete = "C";
    cabe.frete = 150.5;
    nota(cabe);
    seleciona({10});
    EXPECT_FALSE(imprime());
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(cells(documento(), 0, 51, 1, 7), "    119");
    EXPECT_TRUE(line(documento(), 0, 53).contains("FRETE R$ 150,50"));
    EXPECT_EQ(situacao(10), "I");

    Nota longa = NotaDe(11, 18);
    longa.numero = 2;
    longa.observacoesCorpo = QString(160, 'O');
    longa.tipoFrete = "C";
    longa.frete = 10;
    nota(longa);
    seleciona({11});
    expectSetup();
    dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
    EXPECT_THROW(impressao_nota_avulsa_orvelo(tela.get(), tela->RDprint), EAbort);
    EXPECT_EQ(situacao(11), "G");
}

// A description of 230 characters takes four body lines and loses its characters 201-230.
TEST_F(Orvelo, ALongDescriptionTakesFourLines)
{
    empresa(1, 100);
    Nota n(10);
    n.numero = 3;
    n.itens = {{QString(200, 'D') + QString(30, 'X'), 10}};
    nota(n);
    seleciona({10});
    EXPECT_FALSE(imprime());
    const auto& d = documento();
    for (int l = 33; l <= 36; ++l)
        EXPECT_EQ(cells(d, 0, l, 11, 50), QString(50, 'D'));
    EXPECT_FALSE(line(d, 0, 37).contains('X'));
}

}  // namespace
}  // namespace standalone_test
