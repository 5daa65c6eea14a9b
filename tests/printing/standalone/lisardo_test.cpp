// Lisardo's standalone forms, lisardo and Lisardo novo: the customer's address or the rural property
// chosen on the screen, the numbers from the company's sequence (six-digit box, state stored), the
// body carried over past 14 lines, and the item columns of each layout.

#include "fixture.h"
#include "host_run.h"

#include "platform/core/exceptions.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace standalone_test {
namespace {

using LayoutFn = void (*)(QObject*, TRDprint*);

class Lisardo : public StandaloneFixture {
protected:
    Lisardo()
    {
        exec(
            "UPDATE tavro_fin.cliente SET razao_social = 'FRIGORIFICO CLIENTE LTDA', endereco = 'RUA DO CLIENTE', "
            "numero = '5', bairro = 'CENTRO', cidade = 'BRUSQUE', cep = '88350000', fone = '4733331111', "
            "inscricao_estadual = '250000001' WHERE codigo_cliente = 1");
        exec("UPDATE tavro.config_tavro SET linha_posto_fiscal = 'POSTO FISCAL DE BRUSQUE'");
    }
    const tavro::report::ReportDocument& documento(int i = 0) { return output.reports.at(i).document; }
    static QString total(int n) { return FormatFloat(QStringLiteral("##,###,##0.00"), 5.0 * n * (n + 1)); }
};

// ----- both layouts

struct Membro {
    const char* nome;
    LayoutFn layout;
};
const Membro kMembros[] = {
    {"lisardo", impressao_nota_avulsa_lisardo},
    {"LisardoNovo", ImpressaoNotaAvulsaLisardoNovo},
};

class LisardoMembros : public Lisardo, public ::testing::WithParamInterface<Membro> {
protected:
    void imprime() { GetParam().layout(tela.get(), tela->RDprint); }
};
INSTANTIATE_TEST_SUITE_P(Standalone, LisardoMembros, ::testing::ValuesIn(kMembros),
                         [](const auto& info) { return std::string(info.param.nome); });

// 14 body lines fit a form; a 15th carries the note over: the carry line one blank line below the
// body, the boxes struck, the fiscal-post line and the number; the next form repeats the header
// (postal code with its dash), brings the total forward on line 18 and goes on from line 19.
TEST_P(LisardoMembros, FifteenBodyLinesCarryOver)
{
    empresa(6, 200);
    for (int itens : {14, 15}) {
        SCOPED_TRACE(itens);
        const double sequencial = 10 + itens;
        Nota n = NotaDe(sequencial, itens);
        n.empresa = 6;
        nota(n);
        seleciona({sequencial});
        output.reports.clear();
        imprime();
        const auto& d = documento();
        EXPECT_EQ(d.geometry.lines, 68);
        EXPECT_EQ(d.geometry.columns, 137);
        EXPECT_EQ(cells(d, 0, 32, 33, 7), "ITEM 14");
        EXPECT_EQ(cells(d, 0, 53, 78, 23), "POSTO FISCAL DE BRUSQUE");
        EXPECT_EQ(cells(d, 0, 13, 109, 8), "88350000");
        if (itens == 14) {
            ASSERT_EQ(d.pages.size(), 1);
            EXPECT_FALSE(line(d, 0, 34).contains("TRANSPORTAR"));
            EXPECT_EQ(cells(d, 0, 43, 106, 20).trimmed(), FormatFloat("###,###,##0.00", 5.0 * 14 * 15));
            continue;
        }
        ASSERT_EQ(d.pages.size(), 2);
        EXPECT_TRUE(line(d, 0, 33).trimmed().isEmpty());
        EXPECT_EQ(cells(d, 0, 34, 32, 34), "A TRANSPORTAR....    " + total(14));
        EXPECT_EQ(cells(d, 0, 41, 24, 6), "******");
        EXPECT_EQ(cells(d, 0, 50, 64, 8), "DIVERSAS");
        EXPECT_EQ(cells(d, 0, 64, 124, 3), "202");
        EXPECT_EQ(cells(d, 1, 3, 130, 3), "202");
        EXPECT_EQ(cells(d, 1, 13, 109, 9), "88350-000");
        EXPECT_TRUE(line(d, 1, 16).trimmed().isEmpty());  // the bill line is not repeated
        EXPECT_EQ(cells(d, 1, 18, 32, 35), "DE TRANSPORTE .....  " + FormatFloat("###,###,##0.00", 5.0 * 14 * 15));
        EXPECT_EQ(cells(d, 1, 19, 33, 7), "ITEM 15");
        EXPECT_EQ(cells(d, 1, 41, 24, 15).trimmed(), FormatFloat("###,###,##0.00", 5.0 * 15 * 16));
        EXPECT_FALSE(line(d, 1, 41).contains("*"));
    }
}

// A body that fills its second form exactly still carries over: the last form holds the header, the
// brought-forward line and the foot.
TEST_P(LisardoMembros, ABodyFillingAFormStillCarriesOver)
{
    empresa(6, 200);
    Nota n = NotaDe(10, 27);
    n.empresa = 6;
    nota(n);
    seleciona({10});
    imprime();
    const auto& d = documento();
    ASSERT_EQ(d.pages.size(), 3);
    EXPECT_EQ(cells(d, 1, 31, 33, 7), "ITEM 27");
    EXPECT_EQ(cells(d, 1, 33, 32, 34), "A TRANSPORTAR....    " + total(27));
    EXPECT_EQ(cells(d, 2, 18, 32, 35), "DE TRANSPORTE .....  " + FormatFloat("###,###,##0.00", 5.0 * 27 * 28));
    EXPECT_TRUE(line(d, 2, 19).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 2, 41, 24, 15).trimmed(), FormatFloat("###,###,##0.00", 5.0 * 27 * 28));
}

// While the carried total is 0 the brought-forward line waits: the next form's first item takes
// line 18 and the line follows it once the total is not 0.
TEST_P(LisardoMembros, AZeroCarriedTotalKeepsTheLinePending)
{
    empresa(6, 200);
    Nota n = NotaDe(10, 15);
    n.empresa = 6;
    for (int i = 0; i < 14; ++i)
        n.itens[i].total = 0;
    nota(n);
    seleciona({10});
    imprime();
    const auto& d = documento();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 1, 18, 33, 7), "ITEM 15");
    EXPECT_EQ(cells(d, 1, 19, 32, 35), "DE TRANSPORTE .....  " + FormatFloat("###,###,##0.00", 150));
}

// Numbers from the sequence: past a million the box keeps six digits and never six zeros; the note
// stores the number and its address block's state, its titles and the company take it. A reprint
// keeps its number and writes nothing.
TEST_P(LisardoMembros, NumbersFromTheSequence)
{
    struct Caso {
        double ultimo;
        int esperado;
        const char* impresso;
    };
    for (const Caso& caso : {Caso{999999, 1000001, "000001"}, Caso{123455, 123456, "123456"}, Caso{41, 42, "42"}}) {
        SCOPED_TRACE(caso.esperado);
        exec("DELETE FROM tavro_mat.nota_saida_sequencia");
        exec(QString("INSERT INTO tavro_mat.nota_saida_sequencia VALUES (6, %1)").arg(QString::number(caso.ultimo, 'f', 0)));
        exec("DELETE FROM tavro_fin.relacionamento_titulo_receber");
        exec("DELETE FROM tavro_fin.titulo_receber");
        exec("DELETE FROM tavro_mat.item_nota_servico");
        exec("DELETE FROM tavro_mat.nota_saida");
        Nota n = NotaDe(10, 1);
        n.empresa = 6;
        n.titulos = {"T10-1", "T10-2"};
        nota(n);
        seleciona({10});
        output.reports.clear();
        imprime();
        EXPECT_EQ(numero(10).toInt(), caso.esperado);
        EXPECT_EQ(situacao(10), "I");
        EXPECT_EQ(scalar("SELECT uf FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = 10").toString(), "SC");
        EXPECT_EQ(titulos(10), QString("%1-1,%1-2").arg(caso.esperado));
        EXPECT_EQ(int(sequencia(6)), caso.esperado);
        const auto& d = documento();
        const QString impresso = QString::fromLatin1(caso.impresso);
        EXPECT_EQ(cells(d, 0, 3, 130, 7).trimmed(), impresso);
        EXPECT_EQ(cells(d, 0, 64, 124, 7).trimmed(), impresso);
        // the earliest bill with the note's whole number
        EXPECT_EQ(cells(d, 0, 16, 45, 60).trimmed(), QString("Titulo : %1-1  VENC : 31/01/2027 Valor : 100").arg(caso.esperado));
    }
    // printed again: its stored number, nothing written
    exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 5000");
    output.reports.clear();
    imprime();
    EXPECT_EQ(int(sequencia(6)), 5000);
    EXPECT_EQ(cells(documento(), 0, 3, 130, 2), "42");
}

// With the forms numbered elsewhere a note prints its stored number and takes no other; a company
// without a sequence row is refused with nothing written.
TEST_P(LisardoMembros, ControlledFormsAndCompaniesWithoutASequence)
{
    empresa(6, 200);
    controlaFormulario(1);
    Nota n = NotaDe(10, 1);
    n.empresa = 6;
    n.numero = 777;
    nota(n);
    seleciona({10});
    imprime();
    EXPECT_EQ(numero(10).toInt(), 777);
    EXPECT_EQ(situacao(10), "I");
    EXPECT_TRUE(scalar("SELECT uf FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = 10").isNull());
    EXPECT_EQ(cells(documento(), 0, 3, 130, 3), "777");

    controlaFormulario(0);
    empresa(7, 0, false);
    Nota sem = NotaDe(11, 1);
    sem.empresa = 7;
    nota(sem);
    seleciona({11});
    EXPECT_THROW(imprime(), Exception);
    EXPECT_TRUE(numero(11).isNull());
    EXPECT_EQ(situacao(11), "G");
    EXPECT_FALSE(database->InTransaction());
}

// The host's component set to preview: the preview shows the number the note would get and takes
// none; printed from the preview's button, the note is numbered and recorded as a direct print.
TEST_F(Lisardo, APreviewTakesNoNumber)
{
    empresa(6, 200);
    Nota n = NotaDe(10, 1);
    n.empresa = 6;
    n.titulos = {"P-1"};
    nota(n);
    seleciona({10});
    tela->RDprint->OpcoesPreview.Preview = true;
    impressao_nota_avulsa_lisardo(tela.get(), tela->RDprint);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(cells(documento(), 0, 3, 130, 3), "201");
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(titulos(10), "P-1");
    EXPECT_EQ(int(sequencia(6)), 200);
    EXPECT_FALSE(database->InTransaction());

    output.onPreview = [] { return true; };
    impressao_nota_avulsa_lisardo(tela.get(), tela->RDprint);
    EXPECT_TRUE(output.reports.back().fromPreview);
    EXPECT_EQ(numero(10).toInt(), 201);
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "201-1");
    EXPECT_EQ(int(sequencia(6)), 201);
}

// ----- the rural property chosen on the screen

// The property's address block (its CNPJ under the customer's state rule; "." for what it lacks)
// in place of the customer's; an id of no property and a property without CNPJ keep the customer's
// columns. Values go in as they are, an apostrophe included.
TEST_F(Lisardo, TheRuralPropertyChosenOnTheScreen)
{
    exec(
        "INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, endereco, bairro, inscricao_estadual, "
        "inscricao_produtor, cidade, cep, uf, cnpj) VALUES "
        "(5, 'ESTRADA D''AGUA FRIA KM 4', 'INTERIOR', NULL, 'PR-778899', 'GUABIRUBA', '88360000', 'SC', '98765432000110'), "
        "(6, 'SITIO SEM DOCUMENTO', NULL, '251111111', NULL, NULL, '88361000', NULL, NULL)");
    empresa(6, 200);
    struct Caso {
        double id;
        const char *endereco, *bairro, *cep, *cidade, *uf, *inscricao, *cgc;
    };
    const Caso casos[] = {
        {5, "ESTRADA D AGUA FRIA KM 4", "INTERIOR", "88360000", "GUABIRUBA", "SC", "PR-778899", "98765432000110"},
        {6, "SITIO SEM DOCUMENTO", ".", "88361000", ".", ".", "251111111", "12345678000195"},
        {999, "RUA DO CLIENTE 5", "CENTRO", "88350000", "BRUSQUE", "SC", "250000001", "12345678000195"},
        {0, "RUA DO CLIENTE 5", "CENTRO", "88350000", "BRUSQUE", "SC", "250000001", "12345678000195"},
    };
    double sequencial = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        Nota n = NotaDe(++sequencial, 1);
        n.empresa = 6;
        nota(n);
        seleciona({sequencial});
        tela->IdPropriedadeRural = c.id;
        output.reports.clear();
        impressao_nota_avulsa_lisardo(tela.get(), tela->RDprint);
        const auto& d = documento();
        EXPECT_EQ(cells(d, 0, 13, 24, 40).trimmed(), c.endereco);
        EXPECT_EQ(cells(d, 0, 13, 81, 20).trimmed(), c.bairro);
        EXPECT_EQ(cells(d, 0, 13, 109, 8), c.cep);
        EXPECT_EQ(cells(d, 0, 15, 24, 20).trimmed(), c.cidade);
        EXPECT_EQ(cells(d, 0, 15, 92, 2).trimmed(), c.uf);
        EXPECT_EQ(cells(d, 0, 15, 102, 20).trimmed(), c.inscricao);
        EXPECT_EQ(cells(d, 0, 11, 101, 20).trimmed(), c.cgc);
        EXPECT_EQ(cells(d, 0, 11, 24, 30).trimmed(), "1- FRIGORIFICO CLIENTE LTDA");
        EXPECT_EQ(
            scalar(QString("SELECT uf FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(sequencial)).toString(),
            c.uf);
    }
    // the apostrophe reached the page only through a bound value
    exec(
        "UPDATE tavro_coop.propriedade_rural SET endereco = 'X''; DELETE FROM tavro_mat.nota_saida; --' WHERE id_propriedade_rural = 5");
    Nota n = NotaDe(20, 1);
    n.empresa = 6;
    nota(n);
    seleciona({20});
    tela->IdPropriedadeRural = 5;
    impressao_nota_avulsa_lisardo(tela.get(), tela->RDprint);
    EXPECT_EQ(scalar("SELECT count(*) FROM tavro_mat.nota_saida").toInt(), 5);
}

// Through the host: --screen IdPropriedadeRural chooses the property on the standalone-note screen;
// a value that is no number, or a name the screen lacks, is refused before anything prints.
TEST_F(Lisardo, TheHostChoosesThePropertyOnTheScreen)
{
    exec(
        "INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, endereco, bairro, inscricao_produtor, cidade, "
        "cep, uf) VALUES (5, 'ESTRADA GERAL KM 9', 'INTERIOR', 'PR-1', 'CASCAVEL', '85800000', 'PR')");
    empresa(6, 200);
    Nota n = NotaDe(10, 1);
    n.empresa = 6;
    nota(n);
    QTemporaryDir dir;
    auto host = [&](const QString& valor) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("TAVRO_DB");
        p.setProcessEnvironment(env);
        p.start(TAVRO_HOST_PATH, {"--db", fresh.connInfo(), "--out", dir.filePath("out"), "print",
                                  "ex_impressao_nota_avulsa_lisardo", "--select", "10", "--screen", valor});
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::pair{p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
    };
    for (const char* errado : {"IdPropriedadeRural=cinco", "Propriedade=5"}) {
        const auto [status, erro] = host(QString::fromLatin1(errado));
        EXPECT_EQ(status, 1) << errado;
        EXPECT_TRUE(numero(10).isNull());
    }
    const auto [status, erro] = host(QStringLiteral("IdPropriedadeRural=5"));
    ASSERT_EQ(status, 0) << erro.toStdString();
    EXPECT_EQ(numero(10).toInt(), 201);
    EXPECT_EQ(scalar("SELECT uf FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = 10").toString(), "PR");
    QFile texto(dir.filePath("out/ex_impressao_nota_avulsa_lisardo-1.txt"));
    ASSERT_TRUE(texto.open(QIODevice::ReadOnly));
    const QString paginas = QString::fromUtf8(texto.readAll());
    EXPECT_TRUE(paginas.contains("ESTRADA GERAL KM 9")) << paginas.toStdString();
    EXPECT_TRUE(paginas.contains("CASCAVEL"));
}

// ----- the item columns of each layout

// A KG item and an item without an ICMS rate on each layout's columns; Lisardo novo adds the IPI,
// its unit and quantity sharing column 88 and its IPI rate and value column 129 (the form's own
// overlaps: a later text's blanks leave what stands there).
TEST_F(Lisardo, ItemColumnsOfEachLayout)
{
    empresa(6, 200);
    Nota n = NotaDe(10, 2);
    n.empresa = 6;
    nota(n);
    exec("UPDATE tavro_mat.item_nota_servico SET ipi = 5, ipi_valor = 2.5, valor_unitario = 1234.5678 WHERE item = 1");
    exec("UPDATE tavro_mat.item_nota_servico SET icms = NULL, quantidade = 1500 WHERE item = 2");
    seleciona({10});
    struct Celula {
        int linha, coluna, largura;
        const char* texto;
    };
    struct Caso {
        LayoutFn layout;
        std::vector<Celula> celulas;
    };
    const Caso casos[] = {
        {impressao_nota_avulsa_lisardo,
         {{19, 24, 7, "    101"},
          {19, 33, 6, "ITEM 1"},
          {19, 89, 3, "000"},
          {19, 93, 2, "KG"},
          {19, 95, 10, "      2,00"},
          {19, 105, 12, "  1.234,5678"},
          {19, 120, 11, "      10,00"},
          {19, 133, 5, "  12%"},
          {20, 95, 10, "  1.500,00"},
          {20, 133, 5, "    %"}}},
        {ImpressaoNotaAvulsaLisardoNovo,
         {{19, 24, 7, "    101"},
          {19, 80, 3, "000"},
          {19, 88, 10, "KG    2,00"},
          {19, 96, 12, "001.234,5678"},
          {19, 111, 11, "      10,00"},
          {19, 123, 3, "12%"},
          {19, 127, 2, " 5"},
          {19, 129, 9, "%    2,50"},
          {20, 123, 3, "  %"}}},
    };
    for (const Caso& caso : casos) {
        output.reports.clear();
        caso.layout(tela.get(), tela->RDprint);
        const auto& d = documento();
        for (const Celula& c : caso.celulas) {
            SCOPED_TRACE(QString("%1,%2").arg(c.linha).arg(c.coluna).toStdString());
            EXPECT_EQ(cells(d, 0, c.linha, c.coluna, c.largura), c.texto);
        }
    }
}

// A long name takes lines of 40 up to 200 characters; an ICMS-group text of the note prints below
// a blank line on two lines of 55 and 100; the body observations go to lines 35 to 38.
TEST_F(Lisardo, NamesObservationsAndTexts)
{
    empresa(6, 200);
    exec("UPDATE tavro_fin.cliente SET uf = 'SC' WHERE codigo_cliente = 1");
    exec(
        "INSERT INTO tavro_mat.estado (uf, codigo_regiao_uf) VALUES ('SC', 4) ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = 4");
    exec("INSERT INTO tavro_ven.grupo_icms (sequencial_grupo_icms, descricao) VALUES (1, 'CARNES')");
    exec(
        "INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_grupo_icms) VALUES (101, 101, 'PICANHA', 1)");
    exec(QString("INSERT INTO tavro_ven.item_grupo_icms (sequencial_grupo_icms, sequencial_categoria_pedido, destino, "
                 "codigo_situacao_tributaria, observacao) VALUES (1, 11, 4, '000', '%1')")
             .arg(QString(55, 'O') + QString(110, 'P')));
    Nota n = NotaDe(10, 2);
    n.empresa = 6;
    n.itens[0].descricao = QString(40, 'A') + QString(40, 'B') + QString(120, 'C') + QString(50, 'D');
    n.observacoesCorpo = QString(80, 'X') + QString(10, 'Y');
    nota(n);
    seleciona({10});
    impressao_nota_avulsa_lisardo(tela.get(), tela->RDprint);
    const auto& d = documento();
    EXPECT_EQ(cells(d, 0, 19, 33, 40), QString(40, 'A'));
    EXPECT_EQ(cells(d, 0, 20, 33, 40), QString(40, 'B'));
    EXPECT_EQ(line(d, 0, 23).trimmed(), QString(40, 'C'));  // 200 characters, the rest dropped
    EXPECT_EQ(cells(d, 0, 24, 33, 6), "ITEM 2");
    EXPECT_TRUE(line(d, 0, 25).trimmed().isEmpty());
    EXPECT_EQ(line(d, 0, 26).trimmed(), QString(55, 'O'));
    EXPECT_EQ(line(d, 0, 27).trimmed(), QString(100, 'P'));
    EXPECT_EQ(line(d, 0, 35).trimmed(), QString(80, 'X'));
    EXPECT_EQ(line(d, 0, 36).trimmed(), QString(10, 'Y'));
}

// An empty selection and a key of no note output nothing, on the four forms.
TEST_F(Lisardo, NothingToPrint)
{
    empresa(6, 200);
    for (const QList<double>& selecao : {QList<double>{}, QList<double>{99}}) {
        seleciona(selecao);
        impressao_nota_avulsa_lisardo(tela.get(), tela->RDprint);
        ImpressaoNotaAvulsaLisardoNovo(tela.get(), tela->RDprint);
        expectPrintDialog();
        impressao_nota_avulsa_novacor(tela.get(), tela->RDprint);
        expectPrintDialog();
        expectSetup();
        impressao_nota_avulsa_primora(tela.get(), tela->RDprint);
    }
    EXPECT_TRUE(output.reports.empty());
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(int(sequencia(6)), 200);
}

// ----- two workstations numbering at once

struct Exportacao {
    const char* nome;
    bool dialogo;  // the print dialog is answered
};
const Exportacao kExportacoes[] = {
    {"ex_impressao_nota_avulsa_lisardo", false},
    {"ex_ImpressaoNotaAvulsaLisardoNovo", false},
    {"ex_impressao_nota_avulsa_novacor", true},
};

class DuasEstacoes : public Lisardo, public ::testing::WithParamInterface<Exportacao> {};
INSTANTIATE_TEST_SUITE_P(Standalone, DuasEstacoes, ::testing::ValuesIn(kExportacoes),
                         [](const auto& info) { return std::string(info.param.nome); });

// While the first workstation holds the sequence lock and takes a number, the second's run waits,
// then takes the number after it.
TEST_P(DuasEstacoes, TakeDifferentNumbers)
{
    empresa(6, 100);
    for (double sequencial : {10, 11}) {
        Nota n = NotaDe(sequencial, 1);
        n.empresa = 6;
        nota(n);
    }
    QSqlDatabase primeira = fresh.open(QStringLiteral("primeira_estacao"));
    QSqlQuery q(primeira);
    ASSERT_TRUE(q.exec("BEGIN"));
    ASSERT_TRUE(q.exec("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE"));
    ASSERT_TRUE(q.exec("UPDATE tavro_mat.nota_saida SET nota_saida = 101, situacao = 'I' WHERE sequencial_nota_saida = 10"));
    ASSERT_TRUE(q.exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 101"));

    QTemporaryDir dir;
    QStringList argumentos{"--db", fresh.connInfo(), "--out", dir.filePath("out")};
    if (GetParam().dialogo) {
        const QString answers = EscreveRespostas(dir, "Imprimir => OK\n");
        ASSERT_FALSE(answers.isEmpty());
        argumentos << "--answers" << answers;
    }
    argumentos << "print" << GetParam().nome << "--select"
               << "11";
    QProcess segunda;
    AmbienteHost(segunda);
    segunda.start(TAVRO_HOST_PATH, argumentos);
    ASSERT_TRUE(segunda.waitForStarted());
    // the second workstation is waiting for the lock when the first commits
    EXPECT_TRUE(EsperaBloqueio(conn, segunda)) << "the second workstation did not wait for the lock";
    ASSERT_TRUE(q.exec("COMMIT"));
    ASSERT_TRUE(segunda.waitForFinished(60000));
    EXPECT_EQ(segunda.exitCode(), 0) << segunda.readAllStandardError().toStdString();
    EXPECT_EQ(numero(10).toInt(), 101);
    EXPECT_EQ(numero(11).toInt(), 102);
    EXPECT_EQ(situacao(11), "I");
    EXPECT_EQ(int(sequencia(6)), 102);
}

}  // namespace
}  // namespace standalone_test
