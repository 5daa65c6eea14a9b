// Grafelo's printer text: 36-line pages of ESC/P text built in memory and sent as they are, the
// carried and brought-forward lines of long notes, and its numbering.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/standalone/layouts.h"

#include <QFile>

namespace standalone_test {
namespace {

class Grafelo : public StandaloneFixture {
protected:
    void imprime() { impressao_nota_avulsa_grafelo(tela.get(), tela->RDprint); }
    // The bytes sent, a line a CR LF, control bytes shown as <ESC> and <DC2>.
    QStringList linhas(std::size_t i = 0)
    {
        EXPECT_GT(output.raw.size(), i);
        if (output.raw.size() <= i)
            return {};
        EXPECT_EQ(output.raw[i].second, "PRN");
        QByteArray bytes = output.raw[i].first;
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));  // CR LF lines only
        bytes.replace("\x1b", "<ESC>").replace("\x12", "<DC2>");
        QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
    void notaGrafelo(double sequencial, int itens)
    {
        Nota n = NotaDe(sequencial, itens);
        n.numero = 1401;
        nota(n);
        exec(
            QString("UPDATE tavro_fin.cliente SET razao_social = 'PADARIA CENTRAL LTDA', cep = '80020-310', "
                    "endereco = 'RUA XV', numero = '800', bairro = 'CENTRO', cidade = 'CURITIBA', inscricao_estadual = '9012' "
                    "WHERE codigo_cliente = 1"));
    }
};

// 5 items and 2 titles: one page of 36 lines, compared whole with the page beside this test.
TEST_F(Grafelo, FiveItemsAndTwoTitlesMakeOnePage)
{
    empresa(1, 100);
    Nota n = NotaDe(10, 5);
    n.numero = 1401;
    n.titulos = {"1401-1", "1401-2"};
    n.observacoesCorpo = QString(60, 'O');
    nota(n);
    exec(
        "UPDATE tavro_fin.cliente SET razao_social = 'PADARIA E CONFEITARIA CENTRAL DE CURITIBA LTDA ME', cep = '80020-310', "
        "endereco = 'RUA XV', numero = '800', bairro = 'CENTRO', cidade = 'CURITIBA', inscricao_estadual = '9012' "
        "WHERE codigo_cliente = 1");
    exec("INSERT INTO tavro_mat.nota_saida_desconto VALUES (10, 'PR', 3.5, 50)");
    seleciona({10});
    imprime();
    const QStringList l = linhas();
    QFile esperado(QStringLiteral(TAVRO_TEST_DIR "/grafelo_pagina.txt"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    const QStringList e = QString::fromLatin1(esperado.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(l.size(), 36);
    for (int i = 0; i < std::max(l.size(), e.size() - 1); ++i)
        EXPECT_EQ(l.value(i), e.value(i)) << "line " << i + 1;
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(numero(10).toInt(), 1401);
}

// The customer's street without its number, or the number without the street, and no district:
// the address line keeps what it has (Oracle's concatenation).
TEST_F(Grafelo, AnAddressWithNullParts)
{
    empresa(1, 100);
    const struct {
        const char* cliente;
        const char* endereco;
    } casos[] = {{"numero = NULL, bairro = NULL", "RUA XV "}, {"endereco = NULL, bairro = NULL", " 800"}};
    double chave = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cliente);
        output.raw.clear();
        notaGrafelo(chave, 1);
        exec(QString("UPDATE tavro_mat.nota_saida SET nota_saida = %1 WHERE sequencial_nota_saida = %1").arg(chave));
        exec(QString("UPDATE tavro_fin.cliente SET %1 WHERE codigo_cliente = 1").arg(c.cliente));
        seleciona({chave++});
        imprime();
        // 8 blanks, the address in 35, 13 blanks, the district in 17
        EXPECT_EQ(linhas().value(11), QString(8, ' ') + QString::fromLatin1(c.endereco).leftJustified(35) + QString(30, ' '));
    }
}

// 14 rows: 12 and the carried line on the first page, then the header again, the brought-forward
// line and the last 2; every page 36 lines.
TEST_F(Grafelo, FourteenRowsCarryOver)
{
    empresa(1, 100);
    notaGrafelo(10, 14);
    seleciona({10});
    imprime();
    const QStringList l = linhas();
    ASSERT_EQ(l.size(), 72);
    EXPECT_EQ(l[16].left(20), "        2 ITEM 1    ");
    EXPECT_EQ(l[27].left(20), "        2 ITEM 12   ");
    EXPECT_EQ(l[28], "<ESC><DC2>     A TRANSPORTAR" + QString(40, QLatin1Char(' ')) + "      780,00");
    EXPECT_TRUE(l[35].isEmpty());
    EXPECT_EQ(l[36], "<ESC>0");
    EXPECT_EQ(l[39], "<ESC><DC2>" + QString(69, ' ') + "    1401");
    EXPECT_EQ(l[46], "        " + QString("PADARIA CENTRAL LTDA").leftJustified(44) + QString(13, QLatin1Char(' ')) +
                         "80020-310");  // the repeated header
    EXPECT_EQ(l[52], "       DE TRANSPORTE" + QString(40, QLatin1Char(' ')) + "      780,00");
    EXPECT_EQ(l[53].left(20), "        2 ITEM 13   ");
    EXPECT_EQ(l[54].left(20), "        2 ITEM 14   ");
    EXPECT_EQ(l[68], QString(58, ' ') + "    1.050,00");
}

// A caption that takes the page from 11 to 13 body lines breaks it there.
TEST_F(Grafelo, ACaptionPastTwelveLinesBreaksThePage)
{
    empresa(1, 100);
    Nota n = NotaDe(10, 11);
    n.numero = 7;
    n.titulos = {"7-1", "7-2"};
    nota(n);
    seleciona({10});
    imprime();
    const QStringList l = linhas();
    ASSERT_EQ(l.size(), 72);
    EXPECT_EQ(l[27], QString(12, ' ') + "VENCIMENTO(s):");
    EXPECT_EQ(l[28].left(23), QString(13, ' ') + "31/01/2027");
    EXPECT_TRUE(l[29].startsWith("<ESC><DC2>     A TRANSPORTAR"));
    EXPECT_EQ(l[36], "<ESC>0");
    EXPECT_EQ(l[52], "       DE TRANSPORTE" + QString(40, QLatin1Char(' ')) + "      660,00");
    EXPECT_EQ(l[53].left(23), QString(13, ' ') + "02/03/2027");
}

// With the forms numbered here: the company's next numbers, one a note, series 'U', the last number
// stored; a note printed before keeps its number and is not written.
TEST_F(Grafelo, ControlledFormsTakeTheNextNumbers)
{
    empresa(1, 100);
    controlaFormulario(1);
    nota(NotaDe(10, 1));
    nota(NotaDe(11, 1));
    Nota impressa = NotaDe(12, 1);
    impressa.numero = 50;
    impressa.situacao = "I";
    nota(impressa);
    seleciona({10, 11, 12});
    imprime();
    const QStringList l = linhas();
    ASSERT_EQ(l.size(), 108);
    EXPECT_TRUE(l[3].endsWith("      50"));
    EXPECT_TRUE(l[39].endsWith("     101"));
    EXPECT_TRUE(l[75].endsWith("     102"));
    EXPECT_EQ(numero(10).toInt(), 101);
    EXPECT_EQ(numero(11).toInt(), 102);
    EXPECT_EQ(scalar("SELECT serie FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = 11").toString(), "U");
    EXPECT_EQ(situacao(11), "I");
    EXPECT_EQ(int(sequencia()), 102);
}

// Output that fails leaves the numbers taken and the notes unmarked; nothing selected sends nothing.
TEST_F(Grafelo, FailedOutputLeavesNotesUnmarked)
{
    empresa(1, 100);
    controlaFormulario(1);
    nota(NotaDe(10, 1));
    seleciona({});
    imprime();
    EXPECT_TRUE(output.raw.empty());
    seleciona({10});
    output.onPrint = [] { throw Exception(QStringLiteral("impressora desligada")); };
    EXPECT_THROW(imprime(), Exception);
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(numero(10).toInt(), 101);
    output.onPrint = nullptr;
    imprime();
    EXPECT_EQ(numero(10).toInt(), 101);  // printed again with its number
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(int(sequencia()), 101);
}

}  // namespace
}  // namespace standalone_test
