// Bank 104: CNAB 240 and CNAB 400 remittances, and both return layouts.

#include "fixtures.h"

#include "bankslips/check_digits.h"
#include "bankslips/cnab.h"
#include "bankslips/remittance_banks.h"

using namespace filetest;

namespace {

// Positions are 1-based with both ends included, as layout manuals give them, while mid() takes a
// 0-based start and a length: 9 to 14 becomes mid(8, 6). A line that is too short yields a shorter
// text, so the comparison fails instead of reading past the end.
QString campo(const QString& linha, int inicio, int fim)
{
    return linha.mid(inicio - 1, fim - inicio + 1);
}

// googletest builds a new fixture for each test, so the collection starts without titles from the
// test before. SetUp picks CNAB 240; a test of the 400 layout has to change it before it writes.
class Caixa : public ::testing::Test {
protected:
    void SetUp() override { c.LayoutArquivo = laCNAB240; }
    // Checks with EXPECT because ASSERT can only be used in a function returning void. The lines
    // come back even after a failure, so a caller that indexes them relies on the writer having
    // succeeded.
    QStringList gerar(int titulos)
    {
        adicionarTitulos(c, QStringLiteral("104"), titulos);
        QStringList l;
        EXPECT_TRUE(GerarRemessa104(c, l));
        return l;
    }
    TgbCobranca c;
};

}  // namespace

TEST_F(Caixa, Remessa240CountsAndRecordNumbers)
{
    // Each count gets its own collection; adding to the fixture's would mix the titles of both
    // passes and spoil the expected totals.
    for (int titulos : {1, 3}) {
        TgbCobranca outra;
        outra.LayoutArquivo = laCNAB240;
        adicionarTitulos(outra, QStringLiteral("104"), titulos);
        QStringList l;
        ASSERT_TRUE(GerarRemessa104(outra, l));
        // Two segments, P and Q, for each title, plus header and trailer of the file and of its
        // batch: one title gives 6 lines, three give 10.
        ASSERT_EQ(l.size(), 2 * titulos + 4);
        for (const QString& linha : l)
            EXPECT_EQ(linha.size(), 240);
        for (int i = 0; i < titulos; ++i) {
            // The record number runs on through the batch across both segments, so P is odd and Q
            // is even. For the third title (i = 2) the lines are l[6] with 00005P and l[7] with
            // 00006Q.
            EXPECT_EQ(campo(l[2 + 2 * i], 9, 14), QStringLiteral("%1P").arg(2 * i + 1, 5, 10, QLatin1Char('0')));
            EXPECT_EQ(campo(l[3 + 2 * i], 9, 14), QStringLiteral("%1Q").arg(2 * i + 2, 5, 10, QLatin1Char('0')));
        }
        EXPECT_EQ(campo(l[l.size() - 2], 1, 8), QStringLiteral("10400015"));
        // The batch trailer counts its own header and trailer besides the segments: three titles
        // give 6 + 2 = 000008.
        EXPECT_EQ(campo(l[l.size() - 2], 18, 23), QStringLiteral("%1").arg(2 * titulos + 2, 6, 10, QLatin1Char('0')));
        EXPECT_EQ(campo(l.last(), 1, 8), QStringLiteral("10499999"));
        // The file trailer holds two six-digit counts side by side, batches and then records, and
        // the second includes the trailer itself: three titles give 000001 and 000010.
        EXPECT_EQ(campo(l.last(), 18, 29), QStringLiteral("000001%1").arg(2 * titulos + 4, 6, 10, QLatin1Char('0')));
    }
}

TEST_F(Caixa, Remessa240FileHeader)
{
    c.TipoMovimento = tmRemessaTeste;
    const QStringList l = gerar(1);
    const QString& h = l[0];
    // The last digit of the field at 53 to 72 is worked out over branch and account without their
    // own check digits. The 4 and the 8 that stand in the field are therefore absent from this
    // 17-digit input.
    const QString dac = Modulo11(QStringLiteral("00123000000004567"), 9, false);
    EXPECT_EQ(campo(h, 1, 8), QStringLiteral("10400000"));
    EXPECT_EQ(campo(h, 18, 32), QStringLiteral("212345678000195"));
    // Sixteen columns, filled with zeros on the left.
    EXPECT_EQ(campo(h, 33, 48), QStringLiteral("0000000000123456"));
    EXPECT_EQ(campo(h, 53, 72), QStringLiteral("001234000000004567") + QStringLiteral("8") + dac);
    EXPECT_EQ(campo(h, 103, 132), QStringLiteral("CAIXA ECONOMICA FEDERAL       "));
    // Read in pieces: 1 for a remittance (a return has 2 in this column), the date 16122026, the
    // time 140509, and the file number 000007, with fixed digits after it.
    EXPECT_EQ(campo(h, 143, 171), QStringLiteral("116122026140509000007030") + QStringLiteral("00000"));
    EXPECT_EQ(campo(h, 192, 211), QStringLiteral("REMESSA-TESTE       "));
    EXPECT_EQ(campo(l[1], 9, 17), QStringLiteral("R0100020 "));
    // The batch header repeats file number and date, but here the number takes eight digits
    // instead of the six of the file header.
    EXPECT_EQ(campo(l[1], 184, 199), QStringLiteral("0000000716122026"));

    // Only the test movement fills columns 192 to 211. An ordinary remittance must leave the same
    // twenty columns blank, which takes a second collection to show.
    TgbCobranca producao;
    producao.LayoutArquivo = laCNAB240;
    producao.TipoMovimento = tmRemessa;
    adicionarTitulos(producao, QStringLiteral("104"), 1);
    QStringList p;
    GerarRemessa104(producao, p);
    EXPECT_EQ(campo(p[0], 192, 211), QString(20, u' '));
}

TEST_F(Caixa, SegmentPCodes)
{
    adicionarTitulos(c, QStringLiteral("104"), 1);
    // The reference edits the title inside the collection, so the changes made further down reach
    // the second call of the writer as well.
    TgbTitulo& t = *c.Titulos[0];
    t.DataVencimento = dia(2024, 3, 10);
    // The file holds day counts from the due date, not these dates. From 10 March, protest on 15
    // March is 5 days and write-off on 9 May is 21 + 30 + 9 = 60 days.
    t.DataProtesto() = dia(2024, 3, 15);
    t.DataBaixa() = dia(2024, 5, 9);
    t.ValorMoraJuros = CurrencyFromCents(150);
    t.DataMoraJuros() = dia(2024, 3, 11);
    t.EmissaoBoleto() = ebBancoReemite;
    t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado;
    QStringList l;
    ASSERT_TRUE(GerarRemessa104(c, l));
    const QString& p = l[2];
    EXPECT_EQ(campo(p, 16, 17), QStringLiteral("31"));
    // Segment Q has to carry the same occurrence code as its P, since the two lines describe one
    // title.
    EXPECT_EQ(campo(l[3], 16, 17), QStringLiteral("31"));
    EXPECT_EQ(campo(p, 47, 62), QStringLiteral("0001000000111141"));
    EXPECT_EQ(campo(p, 78, 85), QStringLiteral("10032024"));
    EXPECT_EQ(campo(p, 107, 109), QStringLiteral("02N"));
    // Code 1, the date 11032024, then 150 cents in fifteen digits.
    EXPECT_EQ(campo(p, 118, 141), QStringLiteral("111032024000000000000150"));
    EXPECT_EQ(campo(p, 142, 165), QStringLiteral("0") + QString(23, u'0'));
    // Code 1 with 05 days for the protest, then code 1 with 060 days for the write-off.
    EXPECT_EQ(campo(p, 221, 229), QStringLiteral("105106009"));

    t.ValorMoraJuros = 0;
    t.DataProtesto() = 0;
    t.DataBaixa() = 0;
    GerarRemessa104(c, l);
    // Without an interest amount the code becomes 4 and the date is written as zeros, although
    // DataMoraJuros is still set on the title. Reading l[2] here also shows that the writer starts
    // the list afresh: appended lines would leave the old segment P at this index.
    EXPECT_EQ(campo(l[2], 118, 141), QStringLiteral("4") + QString(23, u'0'));
    // Cleared dates change the codes too, not just the day counts: 3 with 00 for the protest and 2
    // with 000 for the write-off.
    EXPECT_EQ(campo(l[2], 221, 227), QStringLiteral("3002000"));
}

TEST_F(Caixa, Remessa240Refusals)
{
    // A case takes a title the writer accepts and spoils one thing in it, so the message can come
    // from that change alone.
    struct Caso {
        const char* nome;
        std::function<void(TgbTitulo&)> muda;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"ocorrência", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaDebitarEmConta; },
         "Ocorrência inválida em remessa - Nosso número: 10000001 / Seu número: NF1"},
        {"banco", [](TgbTitulo& t) { t.Cedente().ContaBancaria().Banco.SetCodigo(QStringLiteral("341")); },
         "O título (Nosso Número: 10000001) não pertence ao banco 104 (Caixa Econ. Federal)"},
        {"prazo de protesto", [](TgbTitulo& t) { t.DataProtesto() = t.DataVencimento + 120; },
         "Prazo de protesto (Nosso número: 10000001 / Seu número: NF1) tem mais de 2 dígitos: \"120\""},
    };
    // The collection is rebuilt for each case, or a spoiled title would carry over into the next
    // one.
    for (const Caso& caso : casos) {
        TgbCobranca col;
        col.LayoutArquivo = laCNAB240;
        adicionarTitulos(col, QStringLiteral("104"), 1);
        caso.muda(*col.Titulos[0]);
        QStringList l;
        try {
            GerarRemessa104(col, l);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << caso.nome;
        } catch (const EBoleto& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(caso.mensagem)) << caso.nome;
        }
    }
    // An unsupported layout is no error of a title: the writer answers false and adds no line,
    // where the cases above throw.
    TgbCobranca outro;
    outro.LayoutArquivo = laOutro;
    adicionarTitulos(outro, QStringLiteral("104"), 1);
    QStringList l;
    EXPECT_FALSE(GerarRemessa104(outro, l));
    EXPECT_TRUE(l.isEmpty());
}

TEST_F(Caixa, Remessa400WritesInstructionsAndRegistrationsOnly)
{
    c.LayoutArquivo = laCNAB400;
    adicionarTitulos(c, QStringLiteral("104"), 2);
    c.Titulos[0]->Instrucoes() = QStringList{QStringLiteral("PROTESTAR"), QStringLiteral("APOS 5 DIAS")};
    for (int i = 0; i < 2; ++i)
        c.Titulos[i]->Carteira = QStringLiteral("14");
    QStringList l;
    ASSERT_TRUE(GerarRemessa104(c, l));
    // One line for each title in this layout, between header and trailer.
    ASSERT_EQ(l.size(), 4);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 400);
    EXPECT_EQ(campo(l[0], 77, 94), QStringLiteral("104C ECON FEDERAL "));
    // The file number takes five digits here, 00007, followed by the record number 000001 that
    // closes the line.
    EXPECT_EQ(campo(l[0], 390, 400), QStringLiteral("00007000001"));
    const QString& d = l[1];
    // The number is filled with zeros to ten digits and its check digit, asked of the title
    // itself, takes the eleventh column.
    EXPECT_EQ(campo(d, 63, 73), QStringLiteral("0010000001") + c.Titulos[0]->DigitoNossoNumero());
    // Both instructions share one field of 30 columns: 9 characters, 2 blanks, 11 characters, and
    // 8 blanks to fill it.
    EXPECT_EQ(campo(d, 77, 106), QStringLiteral("PROTESTAR  APOS 5 DIAS        "));
    // The portfolio 14 set above, then 01 for the registration.
    EXPECT_EQ(campo(d, 107, 110), QStringLiteral("1401"));
    EXPECT_EQ(campo(d, 148, 150), QStringLiteral("09N"));
    EXPECT_EQ(campo(d, 394, 400), QStringLiteral("1000002"));
    EXPECT_EQ(campo(l[3], 395, 400), QStringLiteral("000004"));

    // The first title is still valid, so one title with an occurrence this layout does not take is
    // enough to refuse the whole remittance.
    c.Titulos[1]->TipoOcorrencia = toRemessaBaixar;
    EXPECT_THROW(GerarRemessa104(c, l), EBoleto);
}

// ---- Returns ------------------------------------------------------------------------------------

namespace {

// A return of the given batches, each with its header and its trailer counting its records, and
// the file trailer counting the batches and the records.
QStringList arquivo240Lotes(const QList<QStringList>& lotes)
{
    QStringList l{fileHeader240()};
    for (int i = 0; i < lotes.size(); ++i) {
        l << (i == 0 ? batchHeader240() : Linha(240).em(1, QStringLiteral("10400021T01")).texto());
        l << lotes[i];
        // The 2 stands for the header and the trailer of the batch: two detail lines give 000004.
        l << Linha(240).em(1, QStringLiteral("10400015")).em(18, seis(int(lotes[i].size()) + 2));
    }
    // The size is taken before the line is appended, hence the 1 for the trailer itself. With one
    // batch of one detail the list holds 4 lines and the trailer says 000005.
    l << Linha(240).em(1, QStringLiteral("10499999")).em(18, seis(int(lotes.size())) + seis(int(l.size()) + 1));
    return l;
}

QStringList arquivo240(const QStringList& detalhes)
{
    return arquivo240Lotes({detalhes});
}

}  // namespace

TEST_F(Caixa, Retorno240PairsTAndUAndNothingCarriesOver)
{
    // Five records make three titles. The second T is followed by another T, so it has no U, and
    // the 77 cents of the last U must go to the third title.
    const QStringList l = arquivo240({segmentoT(QStringLiteral("1"), QStringLiteral("06"), QStringLiteral("1000")),
                                      segmentoU(QStringLiteral("55"), QStringLiteral("17122026")),
                                      segmentoT(QStringLiteral("2"), QStringLiteral("02"), QStringLiteral("2000")),
                                      segmentoT(QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("3000")),
                                      segmentoU(QStringLiteral("77"), QStringLiteral("00000000"))});
    ASSERT_TRUE(LerRetorno104(c, l));
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.NumeroArquivo, 42);
    EXPECT_EQ(c.DataArquivo, dia(2026, 12, 16));
    ASSERT_EQ(c.Titulos.Count(), 3);
    const TgbTitulo& a = *c.Titulos[0];
    EXPECT_EQ(a.Cedente().Nome, QStringLiteral("FRIGORIFICO TAVRO"));
    EXPECT_EQ(a.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Cedente().ContaBancaria().CodigoAgencia, QStringLiteral("00123"));
    EXPECT_EQ(a.Cedente().ContaBancaria().Banco.Codigo(), QStringLiteral("104"));
    // The number is kept with the blanks of its column, which is why the comparison trims it.
    EXPECT_EQ(a.NossoNumero.trimmed(), QStringLiteral("1"));
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.ValorDocumento, CurrencyFromCents(1000));
    EXPECT_EQ(a.ValorMoraJuros, CurrencyFromCents(55));
    EXPECT_EQ(a.DataCredito, dia(2026, 12, 17));
    EXPECT_EQ(a.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(a.Sacado.Nome, QStringLiteral("JOSE DA SILVA"));
    const TgbTitulo& b = *c.Titulos[1];
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(b.ValorMoraJuros, 0) << "a T without its U takes nothing from the title before it";
    EXPECT_EQ(b.DataCredito, 0);
    EXPECT_EQ(c.Titulos[2]->TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(c.Titulos[2]->ValorMoraJuros, CurrencyFromCents(77));
}

TEST_F(Caixa, Retorno240ReadsEveryBatch)
{
    // The first batch ends on a T without a U. That title must still be kept, and the U of the
    // second batch must go to the T of its own batch.
    QStringList l = arquivo240Lotes({{segmentoT(QStringLiteral("1"), QStringLiteral("06"), QStringLiteral("1000"))},
                                     {segmentoT(QStringLiteral("2"), QStringLiteral("09"), QStringLiteral("2000")),
                                      segmentoU(QStringLiteral("5"), QStringLiteral("00000000"))}});
    l << QString() << QString();  // empty lines after the file trailer end the file
    ASSERT_TRUE(LerRetorno104(c, l));
    ASSERT_EQ(c.Titulos.Count(), 2);
    EXPECT_EQ(c.Titulos[1]->TipoOcorrencia, toRetornoBaixado);
    EXPECT_EQ(c.Titulos[1]->ValorMoraJuros, CurrencyFromCents(5));
}

TEST_F(Caixa, Retorno240Refusals)
{
    const QString t = segmentoT(QStringLiteral("1"), QStringLiteral("06"), QStringLiteral("1000"));
    // The intact file has five lines: file header, batch header, T, batch trailer, file trailer.
    // Each variant below disturbs one rule, and replace() counts from 0, so index 23 is column 24.
    QStringList semTrailer = arquivo240({t});
    semTrailer.removeLast();
    QStringList contagemErrada = arquivo240({t});
    contagemErrada.last().replace(23, 6, QStringLiteral("000009"));
    QStringList header1 = arquivo240({t});
    header1[0].replace(142, 1, QStringLiteral("1"));
    QStringList lote = arquivo240({t});
    lote[1].replace(8, 3, QStringLiteral("R01"));
    QStringList headerTipo = arquivo240({t});
    headerTipo[0].replace(7, 1, QStringLiteral("1"));
    QStringList contagemLote = arquivo240({t, t});
    contagemLote[4].replace(17, 6, QStringLiteral("000003"));
    QStringList contagemLotes = arquivo240({t});
    contagemLotes.last().replace(17, 6, QStringLiteral("000002"));
    // Made through the helper, so the trailers count the extra line and only its segment letter is
    // wrong.
    QStringList segmentoY = arquivo240({t, Linha(240).em(1, QStringLiteral("10400013")).em(14, QStringLiteral("Y"))});
    QStringList outroTipo = arquivo240({t, Linha(240).em(1, QStringLiteral("10400017"))});
    QStringList depoisDoTrailer = arquivo240({t});
    depoisDoTrailer << t;
    QStringList semTrailerDeLote = arquivo240({t});
    semTrailerDeLote.removeAt(3);
    // With the batch trailer gone the file has four lines. The count is corrected to match, or the
    // refusal could come from the count instead of the missing trailer.
    semTrailerDeLote.last().replace(23, 6, QStringLiteral("000004"));
    QStringList loteDentroDeLote = arquivo240({t, Linha(240).em(1, QStringLiteral("10400021T01"))});
    const struct {
        const char* nome;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"U sozinho", arquivo240({segmentoU(QStringLiteral("1"), QStringLiteral("00000000"))}),
         "Arquivo de retorno, linha 3: segmento U sem o segmento T do seu título"},
        {"sem trailer", semTrailer,
         "Arquivo de retorno, linha 4: o último registro não é o trailer do arquivo: o arquivo está incompleto"},
        {"contagem", contagemErrada,
         "Arquivo de retorno, linha 5: o trailer do arquivo informa 000009 registros, mas o arquivo tem 5"},
        {"não é retorno", header1, "ret.txt não é um arquivo de retorno de cobrança com layout CNAB240"},
        {"lote", lote, "Este não é um lote de retorno de cobrança"},
        {"header", headerTipo, "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
        {"tamanho", {QString(399, u' '), t, t}, "Tamanho de registro inválido: 399"},
        {"contagem do lote", contagemLote,
         "Arquivo de retorno, linha 5: o trailer do lote informa 000003 registros, mas o lote tem 4"},
        {"contagem de lotes", contagemLotes,
         "Arquivo de retorno, linha 5: o trailer do arquivo informa 000002 lotes, mas o arquivo tem 1"},
        {"segmento desconhecido", segmentoY, "Arquivo de retorno, linha 4: segmento desconhecido: \"Y\""},
        {"tipo desconhecido", outroTipo, "Arquivo de retorno, linha 4: tipo de registro desconhecido: \"7\""},
        {"depois do trailer", depoisDoTrailer, "Arquivo de retorno, linha 6: há registros depois do trailer do arquivo"},
        {"sem trailer do lote", semTrailerDeLote,
         "Arquivo de retorno, linha 4: o trailer do arquivo vem antes do trailer do lote"},
        {"lote dentro de lote", loteDentroDeLote,
         "Arquivo de retorno, linha 4: header de lote antes do trailer do lote anterior"},
        {"só o header",
         {fileHeader240(), QString(), QString()},
         "Arquivo de retorno, linha 1: o arquivo está incompleto: faltam o lote e os trailers"},
    };
    for (const auto& caso : casos) {
        TgbCobranca col;
        // The reader is handed the lines directly and opens no file; the name serves for the
        // message that quotes it.
        col.NomeArquivo = QStringLiteral("ret.txt");
        try {
            LerRetorno104(col, caso.linhas);
            ADD_FAILURE() << caso.nome;
        } catch (const EBoleto& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(caso.mensagem)) << caso.nome;
        }
        EXPECT_EQ(col.Titulos.Count(), 0) << caso.nome;
    }
}

TEST_F(Caixa, Retorno400OccurrencesAndReason)
{
    // Both details are equal except for the code at column 80, so that code alone decides the
    // occurrence. The amount fields are filled with zeros because blanks do not read as a number.
    auto detalhe = [](const QString& ocorrencia) {
        return Linha(400)
            .em(1, QStringLiteral("102"))
            .em(63, QStringLiteral("0000000123"))
            .em(80, ocorrencia)
            .em(107, QStringLiteral("01"))
            .em(153, QString(13, u'0'))
            .em(176, QString(13, u'0'))
            .em(215, QString(39, u'0'))
            .em(267, QString(26, u'0'))
            .em(294, QStringLiteral("161226"))
            .texto();
    };
    ASSERT_TRUE(LerRetorno104(
        c, {header400(QStringLiteral("104")), detalhe(QStringLiteral("021")), detalhe(QStringLiteral("099")), trailer400(4)}));
    // SetUp left CNAB 240 here, so this value can only come from the reader.
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 43);
    ASSERT_EQ(c.Titulos.Count(), 2);
    EXPECT_EQ(c.Titulos[0]->TipoOcorrencia, toRetornoLiquidado);
    // The code is kept as read, even for a title that was paid and not rejected.
    EXPECT_EQ(c.Titulos[0]->MotivoRejeicaoComando, QStringLiteral("021"));
    EXPECT_EQ(c.Titulos[0]->DataCredito, dia(2026, 12, 16));
    EXPECT_EQ(c.Titulos[1]->TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(c.Titulos[1]->Cedente().TipoInscricao, tiPessoaJuridica);
}
