// Cambrio's form: the print dialog first and the preview, the page of the host's component, pages
// carried over after 14 lines, the IPI columns, the transport-service block or the ICMS table, the
// lines of companies 6 and 60, and the number taken from the sequence and stored after printing.

#include "fixture.h"
#include "host_run.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace standalone_test {
namespace {

using tavro::report::ReportDocument;

class Cambrio : public StandaloneFixture {
protected:
    // Prints the selection from the preview; the printed report's pages.
    const ReportDocument& imprime(const QList<double>& chaves)
    {
        seleciona(chaves);
        output.reports.clear();
        output.onPreview = [] { return true; };
        expectPrintDialog();
        impressao_nota_avulsa_cambrio(tela.get(), tela->RDprint);
        EXPECT_EQ(output.reports.size(), 2u);
        EXPECT_TRUE(output.reports.front().previewed);
        return output.reports.back().document;
    }
    void parametros(double empresa, int ipi, double percentualBase, int freteNota, int tipoNota = 1)
    {
        exec(QString("INSERT INTO tavro_ven.parametros (codigo_empresa, imprime_ipi_nota, percentual_base, imprime_frete_nota, "
                     "imprime_tipo_nota) VALUES (%1, %2, %3, %4, %5)")
                 .arg(empresa)
                 .arg(ipi)
                 .arg(percentualBase)
                 .arg(freteNota)
                 .arg(tipoNota));
    }
    static QString total(int n)
    {
        const int v = 5 * n * (n + 1);
        return v >= 1000 ? QString("%1.%2,00").arg(v / 1000).arg(v % 1000, 3, 10, QLatin1Char('0')) : QString("%1,00").arg(v);
    }
};

// 14 items fill a page (the 14th on row 41 with the body observations); the 15th carries over:
// the carry line on row 42, the fills, the number at the foot, the header, the follow-up on row
// 27 and item 15 on row 28. The number comes from the sequence, without the six-zero rule.
TEST_F(Cambrio, CarriesOverAfterFourteenLines)
{
    for (int itens : {14, 15}) {
        SCOPED_TRACE(itens);
        empresa(itens, 1999999);
        parametros(itens, 0, 0, 0);
        Nota n = NotaDe(itens, itens);
        n.empresa = itens;
        n.observacoesCorpo = "OBSERVACAO";
        n.titulos = {"123-2"};
        nota(n);
        const auto& d = imprime({double(itens)});
        EXPECT_EQ(d.geometry.lines, 72);
        EXPECT_EQ(d.geometry.columns, 170);
        EXPECT_EQ(numero(itens).toInt(), 2000000);
        EXPECT_EQ(titulos(itens), "2000000-2");
        EXPECT_EQ(int(sequencia(itens)), 2000000);
        EXPECT_EQ(situacao(itens), "I");
        EXPECT_EQ(cells(d, 0, 7, 148, 7), "2000000");
        EXPECT_EQ(cells(d, 0, 8, 105, 2), "XX");
        EXPECT_EQ(cells(d, 0, 28, 15, 6), "ITEM 1");
        EXPECT_EQ(cells(d, 0, 28, 5, 7), "    101");
        if (itens == 14)  // the 14th item and the body observations share row 41
            EXPECT_EQ(cells(d, 0, 41, 9, 13), "OBSERVACAO 14");
        else
            EXPECT_EQ(cells(d, 0, 41, 15, 7), "ITEM 14");
        const int ultima = int(d.pages.size()) - 1;
        EXPECT_EQ(cells(d, ultima, 45, 148, 8), total(itens));
        EXPECT_EQ(cells(d, ultima, 68, 107, 7), "2000000");
        EXPECT_EQ(cells(d, ultima, 62, 10, 20), "FAVOR DEVOLVER O CAN");
        if (itens == 14) {
            ASSERT_EQ(d.pages.size(), 1);
            EXPECT_FALSE(line(d, 0, 42).contains("TRANSPORTAR"));
            continue;
        }
        ASSERT_EQ(d.pages.size(), 2);
        EXPECT_EQ(cells(d, 0, 42, 28, 29), "A TRANSPORTAR....    " + total(14));
        EXPECT_EQ(cells(d, 0, 45, 26, 6), "******");
        EXPECT_EQ(cells(d, 0, 68, 107, 7), "2000000");
        EXPECT_EQ(cells(d, 1, 17, 5, 20), "77 - CLIENTE UM LTDA");
        EXPECT_EQ(cells(d, 1, 27, 10, 29), "DE TRANSPORTE .....  " + total(14));
        EXPECT_EQ(cells(d, 1, 28, 15, 7), "ITEM 15");
    }
}

// The item columns with and without IPI, the service block or the ICMS table, the substitution
// rule of the "SOAP" line, the lines of companies 6 and 60.
TEST_F(Cambrio, TheFormsVariants)
{
    struct Caso {
        const char* nome;
        double empresa;
        int ipi;
        double percentualBase;
        int freteNota;
    };
    const Caso casos[] = {
        {"ipi", 1, 1, 0, 0},
        {"service", 2, 0, 10, 1},
        {"company 6", 6, 0, 0, 1},
        {"company 60", 60, 0, 0, 0},
    };
    double chave = 10;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        empresa(caso.empresa, 100);
        parametros(caso.empresa, caso.ipi, caso.percentualBase, caso.freteNota, 2);
        Nota n = NotaDe(chave, 1);
        n.empresa = caso.empresa;
        n.frete = 1000;
        n.observacoesAdicionais = QString(80, 'A') + "B";
        nota(n);
        exec(QString("UPDATE tavro_mat.nota_saida SET aliquota_frete = 12, sequencial_pedido = 4455, valor_ipi = 3 "
                     "WHERE sequencial_nota_saida = %1")
                 .arg(chave));
        exec(QString("UPDATE tavro_mat.item_nota_servico SET ipi = 5, ipi_valor = 0.5 WHERE sequencial_nota_saida = %1")
                 .arg(chave));
        exec(
            QString("INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, "
                    "codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado) VALUES (%1, 1, 1, '5101', 10, 12, 1.2)")
                .arg(chave));
        const auto& d = imprime({chave});
        EXPECT_TRUE(line(d, 0, 8).trimmed().isEmpty());  // IMPRIME_TIPO_NOTA 2: no XX
        if (caso.ipi == 1) {
            EXPECT_EQ(cells(d, 0, 28, 127, 10), "     10,00");
            EXPECT_EQ(cells(d, 0, 28, 142, 5), "12,00");
            EXPECT_EQ(cells(d, 0, 28, 148, 4), "5,00");
            EXPECT_EQ(cells(d, 0, 28, 154, 8), "    0,50");
            EXPECT_EQ(cells(d, 0, 47, 116, 4), "3,00");
        } else {
            EXPECT_EQ(cells(d, 0, 28, 147, 10), "     10,00");
            EXPECT_EQ(cells(d, 0, 28, 159, 5), "12,00");
            EXPECT_EQ(cells(d, 0, 47, 120, 4), "3,00");
        }
        if (caso.percentualBase > 0) {
            EXPECT_EQ(cells(d, 0, 57, 10, 53), "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
            EXPECT_EQ(cells(d, 0, 58, 10, 41), "VALOR DA PRESTACAO R$            1.000,00");
            EXPECT_EQ(cells(d, 0, 59, 10, 41), "BASE DE CALCULO    R$              100,00");
            EXPECT_EQ(cells(d, 0, 60, 10, 41), "ICMS A SER RETIDO  R$               12,00");
        } else {
            EXPECT_EQ(cells(d, 0, 57, 10, 8), "Nat. Op.");
            EXPECT_EQ(cells(d, 0, 58, 10, 7), "   5101");
            EXPECT_EQ(cells(d, 0, 58, 19, 12), "       10,00");
            EXPECT_EQ(cells(d, 0, 58, 74, 5), "12,00");
        }
        EXPECT_EQ(cells(d, 0, 61, 1, 80), QString(80, 'A'));
        EXPECT_EQ(cells(d, 0, 62, 1, 1), "B");
        if (caso.empresa == 6) {
            EXPECT_EQ(cells(d, 0, 63, 10, 19), "BASE ICMS(R$ 10,00)");
            EXPECT_EQ(cells(d, 0, 64, 10, 15), "FAVOR DEVOLVER ");
        } else {
            EXPECT_EQ(cells(d, 0, 63, 10, 15), "FAVOR DEVOLVER ");
        }
        if (caso.empresa == 60)
            EXPECT_EQ(cells(d, 0, 69, 115, 17), "Pedido No. - 4455");
        else
            EXPECT_TRUE(line(d, 0, 69).trimmed().isEmpty());
        ++chave;
    }
}

// Under tax substitution the own ICMS prints 0,00, but for a company of the "SOAP" line.
TEST_F(Cambrio, SubstitutionAndTheSoapLine)
{
    for (double e : {1, 2}) {
        empresa(e, 100);
        Nota n = NotaDe(10 + e, 1);
        n.empresa = e;
        nota(n);
    }
    exec("UPDATE tavro_fis.empresa SET ramo_atividade = 'SOAP' WHERE codigo_empresa = 2");
    exec("UPDATE tavro_mat.nota_saida SET base_icms_substituicao = 50, imposto_icms_substituicao = 6");
    const auto& d = imprime({11, 12});
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, 45, 26, 4), "0,00");
    EXPECT_EQ(cells(d, 0, 45, 60, 4), "0,00");
    EXPECT_EQ(cells(d, 0, 45, 85, 5), "50,00");
    EXPECT_EQ(cells(d, 1, 45, 26, 5), "10,00");
    EXPECT_EQ(cells(d, 1, 45, 60, 5), "12,00");
}

// A cancelled print dialog opens nothing; the forms numbered elsewhere keep their own numbers; a
// note printed before takes no lock and writes nothing; a failure after the lock releases it.
TEST_F(Cambrio, CancelOwnNumbersAndReprints)
{
    empresa(1, 100);
    nota(NotaDe(10, 1));
    seleciona({10});
    expectPrintDialog(false);
    impressao_nota_avulsa_cambrio(tela.get(), tela->RDprint);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_TRUE(numero(10).isNull());

    controlaFormulario(1);
    Nota propria = NotaDe(11, 1);
    propria.numero = 50;
    propria.titulos = {"X-1"};
    nota(propria);
    imprime({11});
    EXPECT_EQ(numero(11).toInt(), 50);
    EXPECT_EQ(situacao(11), "I");
    EXPECT_EQ(titulos(11), "50-1");
    EXPECT_EQ(int(sequencia()), 100);

    controlaFormulario(0);
    QSqlDatabase outra = fresh.open(QStringLiteral("outra_estacao"));
    QSqlQuery q(outra);
    ASSERT_TRUE(q.exec("BEGIN"));
    ASSERT_TRUE(q.exec("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE"));
    qputenv("TAVRO_LOCK_TIMEOUT", "1");
    tavro::forgetSettingsForTests();
    const auto& d = imprime({11});
    EXPECT_EQ(cells(d, 0, 7, 148, 6), "000050");
    seleciona({10});
    output.reports.clear();
    output.onPreview = [] { return true; };
    expectPrintDialog();
    EXPECT_THROW(impressao_nota_avulsa_cambrio(tela.get(), tela->RDprint), Exception);
    qunsetenv("TAVRO_LOCK_TIMEOUT");
    tavro::forgetSettingsForTests();
    ASSERT_TRUE(q.exec("ROLLBACK"));
    EXPECT_TRUE(numero(10).isNull());

    // a failure after the lock (the next number is another note's) rolls back and releases it
    Nota dona = NotaDe(30, 1);
    dona.numero = 101;
    dona.situacao = "I";
    nota(dona);
    seleciona({10});
    expectPrintDialog();
    EXPECT_THROW(impressao_nota_avulsa_cambrio(tela.get(), tela->RDprint), Exception);
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_FALSE(database->InTransaction());
    // released: the other workstation locks at once
    ASSERT_TRUE(q.exec("BEGIN"));
    EXPECT_TRUE(q.exec("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE NOWAIT"));
    ASSERT_TRUE(q.exec("ROLLBACK"));
}

// Two workstations numbering pradelo's and cambrio's notes: while the first holds the lock and
// numbers a note, the second's run through the host waits, then takes the number after it.
TEST_F(Cambrio, TwoWorkstationsGetDifferentNumbers)
{
    struct Caso {
        QString exporta;
        int linhaItem, colunaItem;  // the first item's description on the form
        int linhaNumero, colunaNumero;
    };
    double chave = 10;
    for (const Caso& caso :
         {Caso{"ex_impressao_nota_avulsa_pradelo", 22, 7, 0, 0}, Caso{"ex_impressao_nota_avulsa_cambrio", 28, 15, 7, 148}}) {
        const QString& exporta = caso.exporta;
        SCOPED_TRACE(exporta.toStdString());
        const double e = chave;
        empresa(e, 100);
        Nota primeiraNota = NotaDe(chave, 1);
        primeiraNota.empresa = e;
        nota(primeiraNota);
        Nota segundaNota = NotaDe(chave + 1, 1);
        segundaNota.empresa = e;
        nota(segundaNota);
        QSqlDatabase primeira = fresh.open(QString("primeira_estacao_%1").arg(chave));
        QSqlQuery q(primeira);
        ASSERT_TRUE(q.exec("BEGIN"));
        ASSERT_TRUE(q.exec("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE"));
        ASSERT_TRUE(
            q.exec(QString("UPDATE tavro_mat.nota_saida SET nota_saida = 101 WHERE sequencial_nota_saida = %1").arg(chave)));
        ASSERT_TRUE(
            q.exec(QString("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 101 WHERE codigo_empresa = %1").arg(e)));

        QTemporaryDir dir;
        QProcess segunda;
        IniciaHost(segunda, TAVRO_HOST_PATH, fresh.connInfo(), dir, exporta, QString::number(chave + 1));
        ASSERT_TRUE(segunda.waitForStarted());
        EXPECT_TRUE(EsperaBloqueio(conn, segunda));
        ASSERT_TRUE(q.exec("COMMIT"));
        ASSERT_TRUE(segunda.waitForFinished(60000));
        EXPECT_EQ(segunda.exitCode(), 0) << segunda.readAllStandardError().toStdString();
        EXPECT_EQ(numero(chave).toInt(), 101);
        EXPECT_EQ(numero(chave + 1).toInt(), 102);
        EXPECT_EQ(situacao(chave + 1), "I");
        EXPECT_EQ(int(sequencia(e)), 102);
        const QStringList linhas = PaginasHost(dir, exporta).split(QLatin1Char('\n'));
        ASSERT_GT(linhas.size(), 30);
        EXPECT_EQ(linhas.at(caso.linhaItem - 1).mid(caso.colunaItem - 1, 6), "ITEM 1");
        if (caso.linhaNumero)  // pradelo's one-page note shows no number
            EXPECT_EQ(linhas.at(caso.linhaNumero - 1).mid(caso.colunaNumero - 1, 6), "000102");
        else
            EXPECT_FALSE(linhas.join(QLatin1Char(' ')).contains("102"));
        chave += 10;
    }
}

}  // namespace
}  // namespace standalone_test
