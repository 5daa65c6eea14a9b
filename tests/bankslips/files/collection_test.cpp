// The collection's side of the files: dispatch by bank, the files on disk, and the text report.

#include "fixtures.h"

#include "bankslips/cnab.h"
#include "bankslips/remittance_banks.h"

using namespace filetest;

namespace {

// A call that throws nothing gives a text that matches no expected message, so the comparison
// fails and shows why. Exceptions of unrelated types pass through and fail the test by themselves.
QString mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EBoleto& e) {
        return e.Message();
    }
    return QStringLiteral("(nenhum erro)");
}

}  // namespace

TEST(CobrancaRemessa, EmptyCollectionIsRefusedAndKeepsItsMovement)
{
    TgbCobranca c;
    // A movement that a successful run would turn into tmRemessa, so finding it unchanged shows
    // that the refusal comes before the conversion.
    c.TipoMovimento = tmRetornoTeste;
    EXPECT_EQ(mensagem([&] { c.GerarRemessa(); }),
              QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    EXPECT_EQ(c.TipoMovimento, tmRetornoTeste);
}

TEST(CobrancaRemessa, MovementBecomesRemittanceUnlessTest)
{
    QTemporaryDir dir;
    // Only tmRemessaTeste survives. A test return does not become a test remittance: it turns into
    // a plain one like the others.
    const std::pair<TTipoMovimento, TTipoMovimento> casos[] = {
        {tmRetornoTeste, tmRemessa}, {tmRetorno, tmRemessa}, {tmRemessaTeste, tmRemessaTeste}, {tmOutro, tmRemessa}};
    for (const auto& [antes, depois] : casos) {
        TgbCobranca c;
        adicionarTitulos(c, QStringLiteral("341"), 1);
        c.NomeArquivo = dir.filePath(QStringLiteral("r.txt"));
        c.TipoMovimento = antes;
        EXPECT_TRUE(c.GerarRemessa());
        EXPECT_EQ(c.TipoMovimento, depois);
    }
}

TEST(CobrancaRemessa, FirstTitlesBankDecidesAndFalseWritesNoFile)
{
    QTemporaryDir dir;
    TgbCobranca c;
    // The order matters: the title of bank 237 goes in first, and that bank's writer answers false
    // without an error. The two titles of 341 after it do not change the choice.
    adicionarTitulos(c, QStringLiteral("237"), 1);
    adicionarTitulos(c, QStringLiteral("341"), 2);
    c.NomeArquivo = dir.filePath(QStringLiteral("r.txt"));
    EXPECT_FALSE(c.GerarRemessa());
    EXPECT_FALSE(QFile::exists(c.NomeArquivo));
}

TEST(CobrancaRemessa, FailedWriterLeavesAnExistingFileUntouched)
{
    QTemporaryDir dir;
    TgbCobranca c;
    adicionarTitulos(c, QStringLiteral("341"), 2);
    c.NomeArquivo = dir.filePath(QStringLiteral("r.txt"));
    // The first run has to succeed, so that there is a good file to lose.
    ASSERT_TRUE(c.GerarRemessa());
    const QByteArray antes = conteudo(c.NomeArquivo);
    // The second title is the one spoiled, so the writer fails after it has had a valid title to
    // work on. The bytes on disk must still be those of the first run.
    c.Titulos[1]->TipoOcorrencia = toRemessaConcederDesconto;
    EXPECT_THROW(c.GerarRemessa(), EBoleto);
    EXPECT_EQ(conteudo(c.NomeArquivo), antes);
}

TEST(CobrancaArquivos, BanksWithoutLayout)
{
    // These banks have a class, but both its operations throw. The message names the bank the
    // class answers for, which may differ from the code asked: 275 is reported as 356.
    const struct {
        const char* banco;
        const char* remessa;
        const char* retorno;
    } casos[] = {
        {"001", "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA",
         "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA"},
        {"275", "Geração de arquivo remessa não está disponível para o banco 356 - Banco Real S.A.",
         "Processamento de arquivo retorno não está disponível para o banco 356 - Banco Real S.A."},
        {"212", "Geração de arquivo remessa não está disponível para o banco 212 -  Banco Original S/A",
         "Processamento de arquivo retorno não está disponível para o banco 212 -  Banco Original S/A"},
        {"347", "Geração de arquivo remessa não está disponível para o banco 347 - SUDAMERIS",
         "Processamento de arquivo retorno não está disponível para o banco 347 - SUDAMERIS"},
        {"604", "Geração de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL",
         "Processamento de arquivo retorno não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL"},
    };
    // Registration comes before the lookups, which expect a class with both its functions set.
    RegistrarArquivosBancos();
    for (const auto& caso : casos) {
        const auto classe = EncontrarClasseBanco(QLatin1String(caso.banco));
        ASSERT_TRUE(classe && classe->GerarRemessa && classe->LerRetorno) << caso.banco;
        // Collection and lines are empty on purpose: the message about the bank must come first,
        // not a complaint about missing titles or records.
        TgbCobranca c;
        QStringList l;
        EXPECT_EQ(mensagem([&] { classe->GerarRemessa(c, l); }), QString::fromUtf8(caso.remessa));
        CnabLeitor leitor(l);
        EXPECT_EQ(mensagem([&] { classe->LerRetorno(c, leitor); }), QString::fromUtf8(caso.retorno));
    }
    // The second group refuses quietly: both operations return false, the writer adds no line, and
    // the reader leaves the three titles as they were.
    for (const char* banco : {"224", "237", "329", "457", "707", "748", "756"}) {
        const auto classe = EncontrarClasseBanco(QLatin1String(banco));
        ASSERT_TRUE(classe && classe->GerarRemessa && classe->LerRetorno) << banco;
        TgbCobranca c;
        adicionarTitulos(c, QLatin1String(banco), 3);
        QStringList l;
        EXPECT_FALSE(classe->GerarRemessa(c, l));
        EXPECT_TRUE(l.isEmpty());
        CnabLeitor leitor(l);
        EXPECT_FALSE(classe->LerRetorno(c, leitor));
        EXPECT_EQ(c.Titulos.Count(), 3);
    }
}

TEST(CobrancaRetorno, RecognizesTheHeaderAndDispatchesByItsBankCode)
{
    QTemporaryDir dir;
    const QString d = detalhe341(QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("100"));
    // Right length and bank, but 1 in column 143 where a return has 2.
    QString h240 = Linha(240).em(1, QStringLiteral("10400000")).em(143, QStringLiteral("1"));
    const struct {
        const char* nome;
        QStringList linhas;
        const char* mensagem;
        // The layout expected after the failure. It follows the length of the header, 240 or 400
        // characters, and is set even though the file is then refused; other lengths give laOutro.
        TLayoutArquivo layout;
    } casos[] = {
        {"240 sem 2", {h240, h240, h240}, "%1 não é um arquivo de retorno de cobrança com layout CNAB240", laCNAB240},
        {"400 sem RETORNO",
         {Linha(400).em(1, QStringLiteral("02REMESSA")), d, trailer400(3)},
         "%1 não é um arquivo de retorno de cobrança com layout CNAB400",
         laCNAB400},
        {"399",
         {QString(399, u'0'), d, trailer400(3)},
         "%1 não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400",
         laOutro},
        {"401",
         {QString(401, u'0'), d, trailer400(3)},
         "%1 não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400",
         laOutro},
        {"banco em branco",
         {header400(QStringLiteral("   ")), d, trailer400(3)},
         "Processamento de arquivos remessa / retorno para o banco     não está disponível",
         laCNAB400},
    };
    for (const auto& caso : casos) {
        TgbCobranca c;
        c.NomeArquivo = gravar(dir, QStringLiteral("ret.txt"), caso.linhas);
        // A title from before the call, to show that a refused file still empties the collection.
        adicionarTitulos(c, QStringLiteral("341"), 1);
        // The message holds the full path, known only once the temporary directory exists, so it
        // is put in place of %1 here. For the blank bank code there is no %1 and the three blanks
        // appear in the text as they are.
        EXPECT_EQ(mensagem([&] { c.LerRetorno(); }), QString::fromUtf8(caso.mensagem).replace(QLatin1String("%1"), c.NomeArquivo))
            << caso.nome;
        EXPECT_EQ(c.LayoutArquivo, caso.layout) << caso.nome;
        EXPECT_EQ(c.Titulos.Count(), 0) << caso.nome;
    }
}

TEST(CobrancaRetorno, MissingFileAndShortFile)
{
    QTemporaryDir dir;
    TgbCobranca c;
    c.NomeArquivo = dir.filePath(QStringLiteral("nada.txt"));
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }), QStringLiteral("O arquivo %1 não foi localizado").arg(c.NomeArquivo));
    c.NomeArquivo = gravar(dir, QStringLiteral("dois.txt"), {header400(QStringLiteral("341")), trailer400(2)});
    // Differs from the 400-character header in the file, so that a change of layout would show.
    c.LayoutArquivo = laCNAB240;
    adicionarTitulos(c, QStringLiteral("341"), 1);
    EXPECT_EQ(mensagem([&] { c.LerRetorno(); }),
              QStringLiteral("O arquivo %1 tem 2 linha(s): um arquivo de retorno tem ao menos três "
                             "(header, um registro e trailer)")
                  .arg(c.NomeArquivo));
    // The old titles are gone but the layout stays: the collection is emptied before the lines are
    // counted, and the header is examined only in a file with at least three lines.
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
}

TEST(CobrancaRetorno, LineEndsAndByteOrderMarks)
{
    QTemporaryDir dir;
    // Four lines with two details, so two titles is the result whatever the line end. A CR LF
    // taken as two ends would put empty lines between the records.
    const QStringList linhas{header400(QStringLiteral("341")),
                             detalhe341(QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("100")),
                             detalhe341(QStringLiteral("02"), QStringLiteral("2"), QStringLiteral("200")), trailer400(4)};
    const struct {
        const char* nome;
        QByteArray fim;
        QByteArray bom;
    } casos[] = {
        {"crlf", "\r\n", {}},
        {"lf", "\n", {}},
        {"cr", "\r", {}},
        {"utf8 bom", "\r\n", "\xEF\xBB\xBF"},
    };
    for (const auto& caso : casos) {
        TgbCobranca c;
        // The byte-order mark must not count as a character: with it the header would have 401 and
        // be refused as an unknown layout.
        c.NomeArquivo = gravar(dir, QStringLiteral("%1.txt").arg(QLatin1String(caso.nome)), linhas, caso.fim, caso.bom);
        ASSERT_TRUE(c.LerRetorno()) << caso.nome;
        EXPECT_EQ(c.Titulos.Count(), 2) << caso.nome;
        EXPECT_EQ(c.TipoMovimento, tmRetorno);
    }
    // UTF-16 with its mark, and a last line without a line end.
    const QString caminho = dir.filePath(QStringLiteral("utf16.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The mark for little-endian UTF-16. The text below is written in the machine's own byte
    // order, so the two agree on a little-endian machine.
    f.write("\xFF\xFE");
    // join() puts line ends only between the lines, so the trailer ends with the file and must
    // still be read as a whole line.
    const QString texto = linhas.join(QStringLiteral("\r\n"));
    // The size is in bytes, two for each UTF-16 unit.
    f.write(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
    f.close();
    TgbCobranca c;
    c.NomeArquivo = caminho;
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.Titulos.Count(), 2);
}

TEST(CobrancaRetorno, Windows1252TextAndOversizedFile)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("ansi.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These bytes are not valid UTF-8, so the text has to be read as Windows-1252. The 0x80 tells
    // it from Latin-1, where that byte is a control character and not the euro sign.
    f.write("JOS\xC9 \x80\r\nX");
    f.close();
    EXPECT_EQ(lerLinhas(caminho), (QStringList{QStringLiteral("JOSÉ €"), QStringLiteral("X")}));

    const QString grande = dir.filePath(QStringLiteral("grande.txt"));
    QFile g(grande);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // One byte over the limit. Resizing gives the file its length without preparing that much data
    // in the test.
    ASSERT_TRUE(g.resize(kTamanhoMaximoRetorno + 1));
    g.close();
    // The constructor alone must throw, before any line is asked for.
    EXPECT_EQ(mensagem([&] { CnabLeitor leitor(grande); }),
              QStringLiteral("O arquivo %1 excede o tamanho máximo de um arquivo de retorno (%2 bytes)")
                  .arg(grande)
                  .arg(kTamanhoMaximoRetorno));
}

TEST(CobrancaRetorno, LinesAndCharactersAcrossTheReadersBlocks)
{
    // The reader takes the file in blocks of 1 MiB: a CR LF and a two-byte character cut by the
    // block's end still give whole lines.
    constexpr int kBloco = 1 << 20;
    QTemporaryDir dir;
    const QString crlf = dir.filePath(QStringLiteral("crlf.txt"));
    QFile f(crlf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The CR is the last byte of the first block, number 1048576, and the LF the first of the
    // second. Taken separately they would produce an empty line between the A's and the X.
    f.write(QByteArray(kBloco - 1, 'A') + "\r\nX\r\nY");
    f.close();
    EXPECT_EQ(lerLinhas(crlf), (QStringList{QString(kBloco - 1, u'A'), QStringLiteral("X"), QStringLiteral("Y")}));

    const QString utf8 = dir.filePath(QStringLiteral("utf8.txt"));
    QFile g(utf8);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // The blocks begin after the byte-order mark.
    g.write(QByteArray("\xEF\xBB\xBF") + QByteArray(kBloco - 1, 'A') + "\xC3\xA9\rZ\r");
    g.close();
    // The first byte of é closes one block and the second opens the next. A lone CR ends a line as
    // well, and the one at the end of the file adds no empty line after Z.
    EXPECT_EQ(lerLinhas(utf8), (QStringList{QString(kBloco - 1, u'A') + QStringLiteral("é"), QStringLiteral("Z")}));
}

TEST(CobrancaRetorno, EachSupportedLayoutReadsFromFileIntoTitles)
{
    QTemporaryDir dir;
    // Bank 104, 400 characters.
    auto detalhe104 = [](const QString& nosso) {
        return Linha(400)
            .em(1, QStringLiteral("101"))
            .em(63, nosso)
            .em(80, QStringLiteral("001"))
            .em(153, QStringLiteral("0000000004321"))
            .em(176, QString(13, u'0'))
            .em(215, QString(39, u'0'))
            .em(267, QString(26, u'0'))
            .em(294, QStringLiteral("000000"))
            .texto();
    };
    TgbCobranca c;
    c.NomeArquivo = gravar(dir, QStringLiteral("caixa400.txt"),
                           {header400(QStringLiteral("104")), detalhe104(QStringLiteral("0000000001")), trailer400(3)});
    ASSERT_TRUE(c.LerRetorno());
    ASSERT_EQ(c.Titulos.Count(), 1);
    EXPECT_EQ(c.Titulos[0]->ValorDocumento, CurrencyFromCents(4321));
    EXPECT_EQ(c.Titulos[0]->TipoOcorrencia, toRetornoRegistroConfirmado);

    // Bank 653 through its own header.
    c.NomeArquivo = gravar(dir, QStringLiteral("voiter.txt"),
                           {header400(QStringLiteral("653")),
                            detalhe341(QStringLiteral("09"), QStringLiteral("7"), QStringLiteral("1")), trailer400(3)});
    // The same collection is used again, and index 0 now has to be the title of this second file:
    // a read replaces the titles instead of adding to them.
    ASSERT_TRUE(c.LerRetorno());
    // The detail line comes from the helper for 341, so the bank on the title must have been taken
    // from the header.
    EXPECT_EQ(c.Titulos[0]->Cedente().ContaBancaria().Banco.Codigo(), QStringLiteral("653"));
    EXPECT_EQ(c.Titulos[0]->TipoOcorrencia, toRetornoBaixado);
}

// ---- Report -------------------------------------------------------------------------------------

TEST(CobrancaRelatorio, HeaderOfNineLines)
{
    TgbCobranca c;
    c.NomeArquivo = QStringLiteral("ret.txt");
    c.NumeroArquivo = 12;
    c.DataArquivo = DayNumberFromDateTime(QDateTime(QDate(2026, 12, 16), QTime(8, 30, 0)));
    const QStringList r = c.Relatorio();
    // The whole list is compared, so a report without titles has these nine lines and nothing
    // more. Layout and movement were not set here, so their lines show the defaults of a new
    // collection.
    EXPECT_EQ(r, (QStringList{QString(80, u'='), QString(), QStringLiteral("Nome do arquivo  : ret.txt"),
                              QStringLiteral("Número do arquivo: 12"), QStringLiteral("Data do arquivo  : 16/12/2026 08:30:00"),
                              QStringLiteral("Layout do arquivo: CNAB400"), QStringLiteral("Tipo de movimento: Retorno"),
                              QString(), QString(80, u'=')}));
    // A date without a time of day drops the hour from the line instead of showing midnight.
    c.DataArquivo = dia(2026, 12, 16);
    c.LayoutArquivo = laCNAB240;
    c.TipoMovimento = tmRemessaTeste;
    const QStringList s = c.Relatorio();
    EXPECT_EQ(s[4], QStringLiteral("Data do arquivo  : 16/12/2026"));
    EXPECT_EQ(s[5], QStringLiteral("Layout do arquivo: CNAB240"));
    EXPECT_EQ(s[6], QStringLiteral("Tipo de movimento: Remessa - Teste"));
}

TEST(CobrancaRelatorio, TitleLines)
{
    TgbCobranca c;
    TgbTitulo t;
    preencherTitulo(t, QStringLiteral("341"), 1);
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.TipoOcorrencia = toRetornoLiquidado;
    t.ValorDocumento = CurrencyFromCents(123456);
    t.ValorDesconto = CurrencyFromCents(1000);
    t.DataDesconto() = dia(2026, 12, 10);
    // An amount below zero is treated as none: no line for it may appear in the report.
    t.ValorAbatimento = -5;
    t.ValorMoraJuros = CurrencyFromCents(50);
    t.DataCredito = dia(2026, 12, 17);
    t.Instrucoes() = QStringList{QStringLiteral("Linha 1"), QStringLiteral("Linha 2")};
    c.Titulos.Add(t);
    // The same variable serves for the second title. Add() keeps its own copy, since the report
    // still has the 1.234,56 of the first one after these changes.
    t.ValorDesconto = CurrencyFromCents(1000);
    // With a date the discount is reported as a daily value up to that day; without one it is a
    // single amount. The two titles cover both forms.
    t.DataDesconto() = 0;
    t.ValorMoraJuros = 0;
    t.ValorDocumento = 0;
    t.TipoOcorrencia = toRetornoLiquidadoEmCartorio;
    c.Titulos.Add(t);
    const QStringList r = c.Relatorio();
    // The title lines start right after the nine lines of the header, at index 9, so the
    // occurrence is the second line of the first title.
    const int inicio1 = 9;
    EXPECT_EQ(r[inicio1 + 1], QStringLiteral("Tipo ocorrência  : O título foi liquidado"));
    EXPECT_TRUE(r.contains(QStringLiteral("Desconto até     : 10/12/2026")));
    EXPECT_TRUE(r.contains(QStringLiteral("Vr. desconto/dia : 10,00")));
    EXPECT_TRUE(r.contains(QStringLiteral("Valor desconto   : 10,00")));
    EXPECT_TRUE(r.contains(QStringLiteral("Valor mora/juros : 0,50")));
    EXPECT_TRUE(r.contains(QStringLiteral("Valor documento  : 1.234,56")));
    // Document less discount plus interest: 1234,56 - 10,00 + 0,50 = 1225,06.
    EXPECT_TRUE(r.contains(QStringLiteral("Valor do crédito : 1.225,06")));
    // The second title has a document value of 0 and a discount of 10,00. The result is printed as
    // a negative number, not held at zero.
    EXPECT_TRUE(r.contains(QStringLiteral("Valor do crédito : -10,00")));
    // An occurrence without a text of its own falls back to this line; here it is the second
    // title's toRetornoLiquidadoEmCartorio.
    EXPECT_TRUE(r.contains(QStringLiteral("Tipo ocorrência  : Outra ocorrência não identificada")));
    EXPECT_FALSE(r.join(u'\n').contains(QStringLiteral("Valor abatimento")));
    // The identification is kept as bare digits and punctuated only in the report, with label and
    // mask differing between a company and a person.
    EXPECT_TRUE(r.contains(QStringLiteral(" Nome / CNPJ     : Frigorífico Tavro Ltda / 12.345.678/0001-95")));
    EXPECT_TRUE(r.contains(QStringLiteral(" Nome / CPF      : José da Silva 1 / 123.456.789-09")));
    EXPECT_TRUE(r.contains(QStringLiteral(" Endereço        : Rua das Flores 10  - Centro - Blumenau - SC - 89010-000")));
    EXPECT_TRUE(r.contains(QStringLiteral(" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0123 / 4567-8")));
    EXPECT_TRUE(r.contains(QStringLiteral(" Código cedente  : 123456-7")));
    // The instructions are one entry of the list with line ends inside it, one after the last
    // instruction too, so the number of entries is not the number of printed lines.
    EXPECT_TRUE(r.contains(QStringLiteral("Linha 1\r\nLinha 2\r\n")));
    EXPECT_EQ(r.last(), QString(80, u'-'));
}
