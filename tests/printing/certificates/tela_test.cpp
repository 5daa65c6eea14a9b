// The certificate screen's own methods: the DIVERSOS decision and the line-break rule.

#include "fixture.h"

namespace certificates_test {
namespace {

// linhas loads the screen's own query and sets the first values by hand; percorre then moves and
// calls the decision, so each test controls the whole state VerificaConsignatarioDestino works
// from.
class Verifica : public CertificateFixture {
protected:
    // The report query on three literal rows of consignee and destination.
    void linhas(const QStringList& consignatarios, const QStringList& destinos)
    {
        QStringList valores;
        // N is the list index and the query sorts by it, so the rows come back in list order. The
        // values go in unescaped and must hold no apostrophe.
        for (int i = 0; i < consignatarios.size(); ++i)
            valores << QString("(%1, '%2', '%3')").arg(i).arg(consignatarios[i], destinos[i]);
        tela->Q_Relatorio->Close();
        tela->Q_Relatorio->SQL().SetText("SELECT * FROM (VALUES " + valores.join(",") +
                                         ") X(N, CONSIGNATARIO, DESTINO) ORDER BY N");
        tela->Q_Relatorio->Open();
        tela->Q_Relatorio->First();
        tela->ConsignatarioPrimeiro = consignatarios[0];
        tela->DestinoPrimeiro = destinos[0];
    }
    // VerificaConsignatarioDestino after each move, as the body layouts call it.
    void percorre()
    {
        // The call follows Next, so the first row is never judged against itself before a move.
        // The last call happens at Eof, where the dataset still shows the last row; a single row
        // is therefore compared with its own values and gives false.
        for (tela->Q_Relatorio->First(); !tela->Q_Relatorio->Eof();) {
            tela->Q_Relatorio->Next();
            tela->VerificaConsignatarioDestino();
        }
    }
};

TEST_F(Verifica, DecidesOnTheFirstCallAndKeepsTheDecision)
{
    struct Caso {
        const char* nome;
        QStringList consignatarios, destinos;
        bool diversos;
    };
    // In "both differ" the second row (B, Y) against (A, X) decides true, and the third row, equal
    // to the first, does not undo it. In "same destination" the second row (B, X) decides false,
    // and (C, Z) comes too late to change it.
    const Caso casos[] = {
        {"both differ", {"A", "B", "A"}, {"X", "Y", "X"}, true},
        {"same destination", {"A", "B", "C"}, {"X", "X", "Z"}, false},
        {"same consignee", {"A", "A", "C"}, {"X", "Y", "Z"}, false},
        {"one row", {"A"}, {"X"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one screen, so both flags are cleared by hand or the first case's
        // decision would stand for the rest.
        tela->Diversos = false;
        tela->DiversosAvaliado = false;
        linhas(c.consignatarios, c.destinos);
        percorre();
        EXPECT_EQ(tela->Diversos, c.diversos);
        EXPECT_TRUE(tela->DiversosAvaliado);
        EXPECT_EQ(tela->ConsignatarioAtual, c.consignatarios.last());
        EXPECT_EQ(tela->DestinoAtual, c.destinos.last());
    }
    // A later call on the same screen does not decide again.
    linhas({"A", "B"}, {"X", "Y"});
    // DiversosAvaliado is still true from the "one row" case, so (B, Y) against (A, X) leaves
    // Diversos false.
    percorre();
    EXPECT_FALSE(tela->Diversos);
}

TEST_F(Verifica, EmptyFirstValuesMakeANonEmptyRowDiverse)
{
    linhas({"A"}, {"X"});
    tela->ConsignatarioPrimeiro.clear();
    tela->DestinoPrimeiro.clear();
    tela->VerificaConsignatarioDestino();
    EXPECT_TRUE(tela->Diversos);
}

TEST_F(Verifica, AReportWithoutTheColumnsFails)
{
    tela->Q_Relatorio->SQL().SetText("SELECT 1 AS N");
    tela->Q_Relatorio->Open();
    EXPECT_ANY_THROW(tela->VerificaConsignatarioDestino());
}

TEST(TrocaQuebraLinha, LineBreaksBecomeBlanksInPlace)
{
    Tela tela;
    struct Caso {
        QString entrada, saida;
    };
    // Each break character becomes one blank, so "\r\n" gives two. "X\n\n\n" trims to one
    // character, so only the X is looked at and the breaks stay; "\nAB" trims to two, which still
    // covers its leading break.
    const Caso casos[] = {
        {QString("AB\r\nCD"), QString("AB  CD")},
        {QString("AB\rC  "), QString("AB C  ")},  // trailing blanks kept
        {QString("\nAB"), QString(" AB")},        // the first N characters, N of the trimmed text
        {QString(), QString()},
        {QString("X\n\n\n"), QString("X\n\n\n")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada.toStdString());
        const QString r = tela.TrocaQuebraLinhaPorEspaco(c.entrada);
        EXPECT_EQ(r, c.saida);
        EXPECT_EQ(r.size(), c.entrada.size());
    }
}

}  // namespace
}  // namespace certificates_test
