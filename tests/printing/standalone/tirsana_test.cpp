// Tirsana's form: one page of at most 20 body lines, each note with its own number, recorded after
// its page went out; company 3's selections go to pelvo's form.

#include "fixture.h"
#include "host_run.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace standalone_test {
namespace {

using tavro::report::ReportDocument;
using tavro::ui::Button;

class Tirsana : public StandaloneFixture {
protected:
    // Runs tirsana's export through the set-up; true when it ended with the silent abort.
    bool imprime(const QList<double>& chaves, bool recusa = false)
    {
        seleciona(chaves);
        output.reports.clear();
        expectSetup();
        if (recusa)
            dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
        try {
            impressao_nota_avulsa_tirsana(tela.get(), tela->RDprint);
        } catch (const EAbort&) {
            return true;
        }
        return false;
    }
    const ReportDocument& documento() { return output.reports.at(0).document; }
};

// Twenty body lines print, whatever they are; one more item, description or observation line
// refuses the note before anything of it is placed.
TEST_F(Tirsana, TwentyBodyLinesAndNoMore)
{
    empresa(1, 100);
    struct Caso {
        const char* nome;
        int itens;
        int descricao;  // characters of the first item's description
        QString observacoes;
        bool recusada;
    };
    const Caso casos[] = {
        {"20 items", 20, 6, QString(), false},
        {"21 items", 21, 6, QString(), true},
        {"19 items, a description of two lines", 19, 46, QString(), false},
        {"20 items, a description of two lines", 20, 46, QString(), true},
        {"19 items, an observation", 19, 6, "OBSERVACAO DO CORPO", false},
        {"20 items, an observation", 20, 6, "OBSERVACAO DO CORPO", true},
    };
    double chave = 10;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Nota n = NotaDe(chave, caso.itens);
        n.numero = 500 + chave;
        n.observacoesCorpo = caso.observacoes;
        if (caso.descricao > 6)
            n.itens[0].descricao = QString(45, 'D') + QString(caso.descricao - 45, 'E');
        nota(n);
        EXPECT_EQ(imprime({chave}, caso.recusada), caso.recusada);
        if (caso.recusada) {
            EXPECT_TRUE(output.reports.empty());
            EXPECT_EQ(situacao(chave), "G");
        } else {
            ASSERT_EQ(output.reports.size(), 1u);
            const auto& d = documento();
            ASSERT_EQ(d.pages.size(), 1);
            EXPECT_EQ(cells(d, 0, 34, 20, 6), caso.descricao > 6 ? QString(6, 'D') : QString("ITEM 1"));
            if (caso.descricao > 6) {
                EXPECT_EQ(cells(d, 0, 35, 20, 2), "E");
            }
            if (caso.observacoes.isEmpty()) {
                EXPECT_FALSE(line(d, 0, 53).trimmed().isEmpty());  // the 20th line
            } else {
                EXPECT_TRUE(line(d, 0, 53).trimmed().isEmpty());  // the blank row below the items
                EXPECT_EQ(cells(d, 0, 54, 20, 19), caso.observacoes);
            }
            EXPECT_EQ(situacao(chave), "I");
        }
        ++chave;
    }
}

// The header, four titles of five, the item's cells, the totals (a zero ICMS base where the ICMS
// is zero, no freight for 'C'), a blank carrier name, the additional observations.
TEST_F(Tirsana, TheFormsCells)
{
    empresa(1, 100);
    Nota n = NotaDe(10, 1);
    n.numero = 55;
    n.titulos = {"123-1", "123-2", "123-3", "123-4", "123-5"};
    n.tipoFrete = "C";
    n.frete = 30;
    n.transportadora = false;
    n.observacoesAdicionais = QString(70, 'A') + "B";
    n.itens[0].descricao = QString(200, 'X');
    nota(n);
    Nota exterior = NotaDe(11, 1);
    exterior.numero = 56;
    exterior.tipoPessoa = "E";
    nota(exterior);
    exec("UPDATE tavro_mat.nota_saida SET imposto_icms = 0 WHERE sequencial_nota_saida = 11");
    EXPECT_FALSE(imprime({10, 11}));
    const auto& d = documento();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(d.geometry.lines, 100);
    EXPECT_EQ(d.geometry.columns, 165);
    EXPECT_EQ(cells(d, 0, 7, 106, 6), "000055");
    EXPECT_EQ(cells(d, 0, 13, 12, 36), "VENDA DE PRODUCAO DO ESTABELECIMENTO");
    EXPECT_EQ(cells(d, 0, 13, 58, 5), "5.101");
    EXPECT_EQ(cells(d, 0, 17, 12, 20), "77 - CLIENTE UM LTDA");
    EXPECT_EQ(cells(d, 0, 17, 110, 18), "12.345.678/0001-95");
    EXPECT_EQ(cells(d, 0, 22, 104, 9), "123456789");
    EXPECT_EQ(cells(d, 0, 27, 59, 20), "                55-1");  // as stored
    EXPECT_EQ(cells(d, 0, 27, 139, 20), "                55-4");
    EXPECT_EQ(cells(d, 0, 29, 59, 20), "          31/01/2027");
    EXPECT_EQ(cells(d, 0, 30, 85, 20), "              100,00");
    EXPECT_FALSE(line(d, 0, 27).contains("123-5"));
    EXPECT_EQ(cells(d, 0, 34, 11, 7), "    101");
    EXPECT_EQ(cells(d, 0, 34, 20, 45), QString(45, 'X'));
    EXPECT_EQ(cells(d, 0, 37, 20, 45), QString(45, 'X'));  // four rows, the last 20 characters cut
    EXPECT_TRUE(line(d, 0, 38).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 0, 34, 145, 10), "     10,00");
    EXPECT_EQ(cells(d, 0, 34, 157, 4), "12,0");
    EXPECT_EQ(cells(d, 0, 60, 23, 5), "10,00");
    EXPECT_EQ(cells(d, 0, 63, 23, 4), "0,00");    // 'C': no freight
    EXPECT_EQ(cells(d, 0, 63, 141, 5), "40,00");  // the total with the freight
    EXPECT_TRUE(cells(d, 0, 67, 12, 20).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 0, 67, 99, 1), "1");
    EXPECT_EQ(cells(d, 0, 79, 12, 70), QString(70, 'A'));
    EXPECT_EQ(cells(d, 0, 80, 12, 1), "B");
    // the customer abroad, the zero ICMS
    EXPECT_EQ(cells(d, 1, 17, 110, 18), "00.000.000/0000-00");
    EXPECT_EQ(cells(d, 1, 22, 104, 6), "ISENTO");
    EXPECT_EQ(cells(d, 1, 60, 23, 4), "0,00");
    EXPECT_EQ(cells(d, 1, 67, 12, 15), "TRANSPORTES SUL");
}

// After its page went out a note is marked, its titles take its number and the company's last
// number moves up to it, never down; a note printed before writes nothing.
TEST_F(Tirsana, RecordsTheNoteAfterItsPage)
{
    empresa(1, 100);
    Nota alta = NotaDe(10, 1);
    alta.numero = 4567;
    alta.titulos = {"123-2"};
    nota(alta);
    Nota baixa = NotaDe(11, 1);
    baixa.numero = 40;
    nota(baixa);
    Nota impressa = NotaDe(12, 1);
    impressa.numero = 41;
    impressa.situacao = "I";
    impressa.titulos = {"X-1"};
    nota(impressa);
    EXPECT_FALSE(imprime({10, 11, 12}));
    EXPECT_EQ(documento().pages.size(), 3);
    EXPECT_EQ(titulos(10), "4567-2");
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(situacao(11), "I");
    EXPECT_EQ(numero(10).toInt(), 4567);
    EXPECT_EQ(int(sequencia()), 4567);  // the lower 40 does not move it back
    EXPECT_EQ(titulos(12), "X-1");
}

// Company 3 goes to pelvo's form (its print dialog and preview), also with company 2 beside it;
// companies 3 and 4 print here. A cancelled set-up writes nothing; nothing selected prints nothing.
TEST_F(Tirsana, HandsCompanyThreeToPelvo)
{
    for (double e : {2, 3, 4})
        empresa(e, 100 * e);
    struct Caso {
        QList<double> empresas;
        bool pelvo;
    };
    double chave = 10;
    for (const Caso& caso : {Caso{{3}, true}, Caso{{2, 3}, true}, Caso{{3, 4}, false}}) {
        QList<double> chaves;
        for (double e : caso.empresas) {
            Nota n = NotaDe(chave, 1);
            n.empresa = e;
            n.numero = 700 + chave;
            nota(n);
            chaves << chave++;
        }
        SCOPED_TRACE(chaves.first());
        seleciona(chaves);
        output.reports.clear();
        expectPrintDialog();
        if (caso.pelvo) {
            output.onPreview = [] { return true; };
            EXPECT_THROW(impressao_nota_avulsa_tirsana(tela.get(), tela->RDprint), EAbort);
            ASSERT_EQ(output.reports.size(), 2u);
            EXPECT_TRUE(output.reports.front().previewed);
            EXPECT_EQ(output.reports.back().document.geometry.lines, 100);
            EXPECT_EQ(cells(output.reports.back().document, 0, 7, 106, 6), "");  // not tirsana's number box
        } else {
            impressao_nota_avulsa_tirsana(tela.get(), tela->RDprint);
            ASSERT_EQ(output.reports.size(), 1u);
            EXPECT_EQ(cells(documento(), 0, 7, 106, 6), QString("%1").arg(int(700 + chaves.first()), 6, 10, QLatin1Char('0')));
        }
        for (double k : chaves)
            EXPECT_EQ(situacao(k), "I");
        output.onPreview = nullptr;
    }

    Nota n = NotaDe(30, 1);
    n.empresa = 2;  // a company of the run (a note of a company without its row is named and left out)
    n.numero = 900;
    nota(n);
    seleciona({30});
    output.reports.clear();
    expectSetup(false);
    EXPECT_THROW(impressao_nota_avulsa_tirsana(tela.get(), tela->RDprint), EAbort);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(30), "G");
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_FALSE(imprime({}));
    EXPECT_TRUE(output.reports.empty());
}

// Through the host: tirsana's export prints the selection and records it.
TEST_F(Tirsana, ThroughTheHost)
{
    empresa(1, 100);
    Nota n = NotaDe(10, 2);
    n.numero = 321;
    n.titulos = {"9-1"};
    nota(n);
    QTemporaryDir dir;
    QProcess host;
    IniciaHost(host, TAVRO_HOST_PATH, fresh.connInfo(), dir, "ex_impressao_nota_avulsa_tirsana", "10");
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "321-1");
    const QStringList linhas = PaginasHost(dir, "ex_impressao_nota_avulsa_tirsana").split(QLatin1Char('\n'));
    ASSERT_GT(linhas.size(), 35);
    EXPECT_EQ(linhas.at(6).mid(105, 6), "000321");
    EXPECT_EQ(linhas.at(34).mid(19, 6), "ITEM 2");
}

}  // namespace
}  // namespace standalone_test
