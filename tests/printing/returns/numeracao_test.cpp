// The return forms numbered by controla_formulario and the entry note's situation, one table over
// the forms: the number each form prints and records, and two workstations numbering at once.

#include "returns_fixture.h"

#include "platform/db/errors.h"
#include "printing/returns/layouts.h"
#include "support/encerra_durante.h"

namespace returns_test {
namespace {

struct Celula {
    int linha;
    int coluna;
};

struct Forma {
    const char* nome;
    const char* exportacao;
    void (*imprime)(TF_Devolucao_Nota_Saida*, TRDprint*);
    bool previa;  // always in the preview, printed from it
    Celula numero;
    Celula numeroRodape;
    bool canceladaNumerada;  // an entry note cancelled ("C") numbers the return as a generated one
    const char* respostas;   // the second workstation's dialogs
};

const Forma kFormas[] = {
    {"Cambrio",
     "ex_impressao_nota_devolucao_cambrio",
     impressao_nota_devolucao_cambrio,
     true,
     {7, 144},
     {68, 107},
     true,
     "Imprimir => OK\nVisualização => Imprimir\n"},
    {"Lunavexnorte",
     "ex_impressao_nota_devolucao_lunavexnorte",
     impressao_nota_devolucao_lunavexnorte,
     false,
     {2, 145},
     {61, 142},
     false,
     "Imprimir => OK\n"},
};

class Numeracao : public ReturnsFixture, public testing::WithParamInterface<Forma> {
protected:
    Numeracao() : ReturnsFixture(true) {}
    // The print dialog (and the preview of a form that always opens it, printed from it); gives the
    // printed document, null when the reports are not the form's.
    const tavro::report::ReportDocument* imprime()
    {
        const Forma& f = GetParam();
        output.reports.clear();
        output.onPreview = [] { return true; };
        expectSetup(true);
        f.imprime(devolucoes.get(), devolucoes->RDprint1);
        if (output.reports.size() != (f.previa ? 2u : 1u))
            return nullptr;
        if (f.previa) {
            EXPECT_TRUE(output.reports.front().previewed);
        }
        return &output.reports.back().document;
    }
};

TEST_P(Numeracao, TheNumberFollowsTheSettingAndTheEntryNote)
{
    const Forma& f = GetParam();
    struct Case {
        const char* controla;
        const char* situacao;  // of the entry note
        int numero;            // printed
        bool registrada;
        int sequencia;  // the company's last number after the run
    };
    // A cancelled entry note: as a generated one on the forms that number it, else as a printed one.
    const Case g0{"0", "G", 101, true, 101}, g1{"1", "G", 500, true, 500}, gn{"NULL", "G", 500, true, 500};
    const Case i0{"0", "I", 500, false, 100}, i1{"1", "I", 500, false, 100}, in{"NULL", "I", 500, false, 100};
    const auto cancelada = [&](const Case& gerada, const Case& impressa) {
        Case c = f.canceladaNumerada ? gerada : impressa;
        c.situacao = "C";
        return c;
    };
    const Case cases[] = {g0, i0, cancelada(g0, i0), g1, i1, cancelada(g1, i1), gn, in, cancelada(gn, in)};
    empresa(1, 100);
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.controla) + "/" + c.situacao);
        ++id;
        exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 100");
        controla(c.controla);
        Devolucao d(id);
        d.situacaoEntrada = c.situacao;
        devolucao(d);
        selecionaDevolucoes({id});
        const tavro::report::ReportDocument* impresso = imprime();
        ASSERT_NE(impresso, nullptr) << output.reports.size() << " reports";
        const tavro::report::ReportDocument& doc = *impresso;
        EXPECT_EQ(cells(doc, 0, f.numero.linha, f.numero.coluna, 6).trimmed(), QString::number(c.numero));
        EXPECT_EQ(cells(doc, 0, f.numeroRodape.linha, f.numeroRodape.coluna, 6).trimmed(), QString::number(c.numero));
        EXPECT_EQ(situacaoDevolucao(id), c.registrada ? "I" : "G");
        if (c.registrada)
            EXPECT_EQ(numeroDevolucao(id).toInt(), c.numero);
        else
            EXPECT_TRUE(numeroDevolucao(id).isNull());
        EXPECT_EQ(sequencia(), c.sequencia);
        EXPECT_FALSE(database->InTransaction());
    }
}

// Two workstations print returns of company 1 at once: the first holds the lock while it numbers;
// the second waits for it and numbers after it.
TEST_P(Numeracao, TwoWorkstationsNumberOneAfterTheOther)
{
    empresa(1, 100);
    controla("0");
    devolucao(Devolucao(1));
    devolucao(Devolucao(2));
    duasEstacoes(GetParam().exportacao, 1, 2, GetParam().respostas);
    EXPECT_EQ(numeroDevolucao(1).toInt(), 101);
    EXPECT_EQ(numeroDevolucao(2).toInt(), 102);
    EXPECT_EQ(sequencia(), 102);
}

// The server ends the session while the run writes the first return's numbering (its number, or
// the company's last number): the run fails naming both selected returns, neither is numbered or
// printed; once the host has opened its connection again the same print numbers each once.
TEST_P(Numeracao, LostAtAWriteOfTheNumberingTheRunNamesItsReturnsAndPrintedAgainEachIsNumberedOnce)
{
    empresa(1, 100);
    controla("0");
    comoDono(tavro::test::FuncaoEspera());
    double id = 10;
    for (const char* tabela : {"tavro_ven.devolucao_cliente", "tavro_mat.nota_saida_sequencia"}) {
        SCOPED_TRACE(tabela);
        exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 100");
        const QList<double> ids{id, id + 1};
        for (double i : ids)
            devolucao(Devolucao(i));
        comoDono(tavro::test::GatilhoEspera(QStringLiteral("UPDATE"), QString::fromLatin1(tabela)));
        selecionaDevolucoes(ids);
        output.reports.clear();
        output.onPreview = [] { return true; };
        expectSetup(true);
        const int pid = scalar("SELECT pg_backend_pid()").toInt();
        auto encerra =
            tavro::test::EncerraQuandoDormir(fresh.connInfo(), pid, QStringLiteral("UPDATE ") + QString::fromLatin1(tabela));
        QString erro;
        bool perdida = false;
        try {
            GetParam().imprime(devolucoes.get(), devolucoes->RDprint1);
        } catch (const EDatabaseError& e) {
            erro = e.Message();
            perdida = !e.LostConnection().isEmpty();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a database error: " << e.what();
        }
        encerra.join();
        EXPECT_TRUE(dialogs.verify());
        reconecta();
        exec("SELECT pkg_tavro.set_empresa(1)");
        comoDono(QStringLiteral("DROP TRIGGER espera ON %1").arg(QString::fromLatin1(tabela)));
        EXPECT_TRUE(perdida);
        EXPECT_TRUE(erro.startsWith(QStringLiteral("A impressão parou: nada dela foi gravado nem impresso.")))
            << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("selecionados %1, %2 ").arg(id).arg(id + 1))) << erro.toStdString();
        for (double i : ids) {
            EXPECT_TRUE(numeroDevolucao(i).isNull()) << i;
            EXPECT_EQ(situacaoDevolucao(i), "G") << i;
        }
        EXPECT_EQ(sequencia(), 100);
        EXPECT_FALSE(database->TransactionLost());

        selecionaDevolucoes(ids);
        ASSERT_NE(imprime(), nullptr);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(numeroDevolucao(ids[k]).toInt(), 101 + k);
            EXPECT_EQ(situacaoDevolucao(ids[k]), "I");
        }
        EXPECT_EQ(sequencia(), 102);
        id += 2;
    }
}

// The server ends the session at the printed mark of the second of three returns, the report
// printed: the run names the first as printed and marked and the others as printed and not
// marked, their numbers stored; printed again, each keeps its number and is marked.
TEST_P(Numeracao, LostAtTheMarkOfAReturnTheRunNamesTheReturnsMarkedApartFromThoseNot)
{
    empresa(1, 100);
    controla("0");
    comoDono(tavro::test::FuncaoEspera());
    const QList<double> ids{10, 11, 12};
    for (double i : ids)
        devolucao(Devolucao(i));
    comoDono(tavro::test::GatilhoEsperaQuando(QStringLiteral("UPDATE"), QStringLiteral("tavro_ven.devolucao_cliente"),
                                              tavro::test::MarcaImpressaDe(QStringLiteral("id_devolucao_cliente"), 11)));
    selecionaDevolucoes(ids);
    output.reports.clear();
    output.onPreview = [] { return true; };
    expectSetup(true);
    const std::optional<EDatabaseError> perda = tavro::test::PerdaAoDormir(
        fresh.connInfo(), scalar("SELECT pg_backend_pid()").toInt(), QStringLiteral("UPDATE tavro_ven.devolucao_cliente"),
        [&] { GetParam().imprime(devolucoes.get(), devolucoes->RDprint1); });
    EXPECT_TRUE(dialogs.verify());
    reconecta();
    exec("SELECT pkg_tavro.set_empresa(1)");
    comoDono("DROP TRIGGER espera ON tavro_ven.devolucao_cliente");
    ASSERT_TRUE(perda.has_value());
    EXPECT_FALSE(perda->LostConnection().isEmpty());
    const QString erro = perda->Message();
    EXPECT_TRUE(erro.startsWith(QStringLiteral(
        "A impressão parou ao marcar como impressos os documentos que imprimiu. Os documentos selecionados 10 foram "
        "impressos e marcados como impressos antes disso. Os documentos selecionados 11, 12 foram impressos, mas não "
        "ficaram marcados como impressos. Os papéis desses documentos valem; impressos de novo, eles não tomam número "
        "novo.\r\r")))
        << erro.toStdString();
    EXPECT_EQ(situacaoDevolucao(10), "I");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(numeroDevolucao(ids[k]).toInt(), 101 + k);
    EXPECT_EQ(situacaoDevolucao(11), "G");
    EXPECT_EQ(situacaoDevolucao(12), "G");

    selecionaDevolucoes(ids);
    ASSERT_NE(imprime(), nullptr);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(numeroDevolucao(ids[k]).toInt(), 101 + k);
        EXPECT_EQ(situacaoDevolucao(ids[k]), "I");
    }
    EXPECT_EQ(sequencia(), 103);
}

INSTANTIATE_TEST_SUITE_P(Formas, Numeracao, testing::ValuesIn(kFormas),
                         [](const testing::TestParamInfo<Forma>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace returns_test
