// Banks 341 and 653: the 400-character remittance written and read back, and the return read.

#include "fixtures.h"

#include "bankslips/cnab.h"
#include "bankslips/remittance_banks.h"

using namespace filetest;

namespace {

// Calls the bank's generator directly, without a file. A code other than 341 goes to the generator
// of 653. The check is EXPECT because ASSERT cannot be used in a function that returns a value.
QStringList remessa(const QString& banco, int titulos)
{
    TgbCobranca c;
    adicionarTitulos(c, banco, titulos);
    QStringList linhas;
    EXPECT_TRUE(banco == QLatin1String("341") ? GerarRemessa341(c, linhas) : GerarRemessa653(c, linhas));
    return linhas;
}

// Takes positions as bank layouts print them, counted from 1 with both ends included: 140 to 142
// becomes mid(139, 3).
QString campo(const QString& linha, int inicio, int fim)
{
    return linha.mid(inicio - 1, fim - inicio + 1);
}

}  // namespace

TEST(Remessa341, TwoTitlesGiveHeaderDetailsAndTrailerOf400Characters)
{
    const QStringList l = remessa(QStringLiteral("341"), 2);
    // One header, two details and one trailer.
    ASSERT_EQ(l.size(), 4);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 400);
    EXPECT_EQ(campo(l[0], 1, 11), QStringLiteral("01REMESSA01"));
    EXPECT_EQ(campo(l[0], 12, 26), QStringLiteral("COBRANCA       "));
    // Agency 0123, two zeros, account 04567 and its digit 8 make up the twelve positions.
    EXPECT_EQ(campo(l[0], 27, 38), QStringLiteral("012300045678"));
    EXPECT_EQ(campo(l[0], 47, 76), QStringLiteral("FRIGORIFICO TAVRO LTDA        "));
    // The bank code and a 15-character name, in capitals and without the accent that the bank
    // class has in "Itaú".
    EXPECT_EQ(campo(l[0], 77, 94), QStringLiteral("341BANCO ITAU S.A."));
    EXPECT_EQ(campo(l[0], 95, 100), QStringLiteral("161226"));
    // The last six positions number the records through the whole file, header included, so the
    // first title is record 2.
    EXPECT_EQ(campo(l[0], 395, 400), QStringLiteral("000001"));
    EXPECT_EQ(campo(l[1], 395, 400), QStringLiteral("000002"));
    EXPECT_EQ(campo(l[2], 395, 400), QStringLiteral("000003"));
    // 1 + 393 + 6 = 400. The trailer's own sequence number is also the total number of records.
    EXPECT_EQ(l[3], QStringLiteral("9") + QString(393, u' ') + QStringLiteral("000004"));
}

TEST(Remessa341, DetailReadBackCarriesEveryField)
{
    const QStringList l = remessa(QStringLiteral("341"), 1);
    const QString d = l[1];
    // Each expected text has the full width of its field, so the padding is checked too: text is
    // filled with blanks on the right, numbers with zeros on the left. The value 0000000123457 is
    // 1,234.57 in cents, and the payer's 11-digit number is widened to 14 after its type 01.
    const struct {
        int inicio, fim;
        const char* esperado;
    } casos[] = {
        {1, 1, "1"},
        {2, 3, "02"},
        {4, 17, "12345678000195"},
        {18, 29, "012300045678"},
        {38, 62, "NF1                      "},
        {63, 70, "10000001"},
        {71, 83, "0000000000000"},
        {84, 86, "109"},
        {108, 110, "I01"},
        {111, 120, "DOC1      "},
        {121, 126, "161226"},
        {127, 139, "0000000123457"},
        {140, 147, "34100000"},
        {148, 150, "01N"},
        {151, 156, "011226"},
        {161, 173, "0000000000000"},
        {174, 179, "000000"},
        {219, 234, "0100012345678909"},
        {235, 264, "JOSE DA SILVA 1               "},
        {275, 314, "RUA DAS FLORES 10                       "},
        {315, 326, "CENTRO      "},
        {327, 334, "89010000"},
        {335, 349, "BLUMENAU       "},
        {350, 351, "SC"},
        {395, 400, "000002"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(campo(d, c.inicio, c.fim), QString::fromUtf8(c.esperado)) << c.inicio << "-" << c.fim;
}

TEST(Remessa341, WrittenFileReadsBackAsTheSameLinesWithCrLf)
{
    QTemporaryDir dir;
    TgbCobranca c;
    adicionarTitulos(c, QStringLiteral("341"), 3);
    c.NomeArquivo = dir.filePath(QStringLiteral("remessa.txt"));
    // Goes through the collection object, which writes the file named in NomeArquivo, whereas the
    // other tests call the generator of the bank directly.
    ASSERT_TRUE(c.GerarRemessa());
    const QByteArray bytes = conteudo(c.NomeArquivo);
    // Five records of 400 characters plus CR and LF give 2010 bytes. This holds only if each
    // character is written as one byte and the trailer also ends with CR LF, with nothing after
    // it.
    EXPECT_EQ(bytes.size(), 5 * 402);
    EXPECT_EQ(bytes.count("\r\n"), 5);
    const QStringList lidas = lerLinhas(c.NomeArquivo);
    QStringList esperadas;
    // Generating again from the same titles must give the same lines, so writing the file may not
    // change the titles or depend on state left by the first run.
    ASSERT_TRUE(GerarRemessa341(c, esperadas));
    EXPECT_EQ(lidas, esperadas);
    for (int i = 0; i < 3; ++i) {
        // Index 0 is the header, so title i is at index i + 1; its line number counts from 1 and
        // is therefore i + 2.
        const CnabLinha d(lidas[i + 1], i + 2);
        EXPECT_EQ(d.Campo(63, 70), c.Titulos[i]->NossoNumero);
        EXPECT_EQ(d.Valor(127, 139, QStringLiteral("valor")), c.Titulos[i]->ValorDocumento);
        EXPECT_EQ(d.Data(121, 126, QStringLiteral("vencimento")), c.Titulos[i]->DataVencimento);
    }
}

TEST(Remessa341, Bank653DiffersOnlyInItsCodeAndName)
{
    const QStringList a = remessa(QStringLiteral("341"), 2);
    const QStringList b = remessa(QStringLiteral("653"), 2);
    ASSERT_EQ(b.size(), 4);
    EXPECT_EQ(campo(b[0], 77, 94), QStringLiteral("653BANCO INDUSVAL "));
    // Positions 77 to 94 hold the bank code and name, so the header is compared in two parts
    // around them.
    EXPECT_EQ(campo(b[0], 1, 76), campo(a[0], 1, 76));
    EXPECT_EQ(campo(b[0], 95, 400), campo(a[0], 95, 400));
    for (int i = 1; i < 4; ++i) {
        QString x = a[i], y = b[i];
        // Only the details carry the bank code at 140 to 142. The trailer, at index 3, must be
        // equal as it stands.
        if (i < 3) {
            EXPECT_EQ(campo(y, 140, 142), QStringLiteral("653"));
            // Index 139 is position 140. Once the code in the 341 line is changed to 653, any
            // other difference between the two lines makes the comparison fail.
            x.replace(139, 3, QStringLiteral("653"));
        }
        EXPECT_EQ(x, y);
    }
}

TEST(Remessa341, RefusesWhatTheLayoutCannotCarry)
{
    // Each case changes one thing in a valid title and gives the whole message expected, including
    // the our number and document number that let a user find the title.
    struct Caso {
        const char* nome;
        std::function<void(TgbTitulo&)> muda;
        const char* mensagem;
    };
    // The generator refuses rather than adapts: nine digits are not cut to fit the eight positions
    // of the our number, and an occurrence that has no code in this layout gets no substitute.
    const Caso casos[] = {
        {"outro banco", [](TgbTitulo& t) { t.Cedente().ContaBancaria().Banco.SetCodigo(QStringLiteral("237")); },
         "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
        {"ocorrência sem código", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nosso número: 10000002 / Seu número: NF2"},
        {"nosso número longo", [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("123456789"); },
         "Nosso número (Nosso número: 123456789 / Seu número: NF2) tem mais de 8 dígitos: \"123456789\""},
        {"conta com letras", [](TgbTitulo& t) { t.Cedente().ContaBancaria().NumeroConta = QStringLiteral("45A7"); },
         "Conta (Nosso número: 10000002 / Seu número: NF2) deve conter somente dígitos: \"45A7\""},
        {"sem vencimento", [](TgbTitulo& t) { t.DataVencimento = 0; },
         "Data de vencimento (Nosso número: 10000002 / Seu número: NF2) não informada"},
        {"valor negativo", [](TgbTitulo& t) { t.ValorDocumento = -1; },
         "Valor do documento (Nosso número: 10000002 / Seu número: NF2) não pode ser negativo"},
    };
    for (const Caso& caso : casos) {
        TgbCobranca c;
        adicionarTitulos(c, QStringLiteral("341"), 2);
        // The second title is changed, not the first, so the error comes when the header and one
        // detail are already in the list.
        caso.muda(*c.Titulos[1]);
        QStringList linhas;
        try {
            GerarRemessa341(c, linhas);
            // Reached only when the generator did not throw.
            ADD_FAILURE() << caso.nome;
        } catch (const EBoleto& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(caso.mensagem)) << caso.nome;
        }
        // The two lines are the header and the first title. After an exception the list holds an
        // incomplete file without a trailer, so a caller must not write it out.
        EXPECT_EQ(linhas.size(), 2) << caso.nome << ": nothing of the refused title is appended";
    }
}

TEST(Remessa341, OccurrenceAndKindCodes)
{
    const std::pair<TTipoOcorrencia, const char*> ocorrencias[] = {
        {toRemessaRegistrar, "01"},
        {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtesto, "18"},
        {toRemessaDispensarJuros, "47"},
        {toRemessaAlterarNumeroControle, "08"},
    };
    // Kinds are treated more leniently than occurrences: edWarrant goes out as 99, whereas
    // toRemessaConcederDesconto raises an error.
    const std::pair<TEspecieDocumento, const char*> especies[] = {
        {edDuplicataMercantialIndicacao, "01"},
        {edNotaPromissoriaRural, "02"},
        {edNotaSeguro, "03"},
        {edMensalidadeEscolar, "04"},
        {edRecibo, "05"},
        {edContrato, "06"},
        {edCosseguros, "07"},
        {edDuplicataServicoIndicacao, "08"},
        {edLetraCambio, "09"},
        {edNotaDebito, "13"},
        {edWarrant, "99"},
    };
    for (const auto& [o, codigo] : ocorrencias) {
        TgbCobranca c;
        adicionarTitulos(c, QStringLiteral("341"), 1);
        c.Titulos[0]->TipoOcorrencia = o;
        QStringList l;
        GerarRemessa341(c, l);
        // Position 108 holds the letter "I" seen in the detail test, so the two-digit occurrence
        // starts at 109.
        EXPECT_EQ(campo(l[1], 109, 110), QLatin1String(codigo));
    }
    for (const auto& [e, codigo] : especies) {
        TgbCobranca c;
        adicionarTitulos(c, QStringLiteral("341"), 1);
        c.Titulos[0]->EspecieDocumento = e;
        // Without a discount date positions 174 to 179 are zeros, as the detail test expects;
        // setting one shows that the field is filled as day, month and two-digit year.
        c.Titulos[0]->DataDesconto() = dia(2026, 12, 10);
        QStringList l;
        GerarRemessa341(c, l);
        EXPECT_EQ(campo(l[1], 148, 149), QLatin1String(codigo));
        EXPECT_EQ(campo(l[1], 174, 179), QStringLiteral("101226"));
    }
}

// ---- Return -------------------------------------------------------------------------------------

TEST(Retorno341, ReadsEveryDetailIntoItsOwnTitle)
{
    TgbCobranca c;
    c.NomeArquivo = QStringLiteral("ret.txt");
    // The second detail is given no credit date, unlike the first, to show that each title starts
    // from fresh values. The trailer count of 4 includes the header and the trailer itself.
    QStringList linhas{
        header400(QStringLiteral("341")),
        detalhe341(QStringLiteral("06"), QStringLiteral("10000001"), QStringLiteral("123456"), QStringLiteral("171226")),
        detalhe341(QStringLiteral("02"), QStringLiteral("10000002"), QStringLiteral("5000")), trailer400(4)};
    ASSERT_TRUE(LerRetorno341(c, linhas));
    ASSERT_EQ(c.Titulos.Count(), 2);
    // The date and number of the file come from the header record and are stored on the
    // collection, not on the titles.
    EXPECT_EQ(c.DataArquivo, dia(2026, 12, 16));
    EXPECT_EQ(c.NumeroArquivo, 42);
    const TgbTitulo& a = *c.Titulos[0];
    EXPECT_EQ(a.Cedente().Nome, QStringLiteral("FRIGORIFICO TAVRO LTDA"));
    EXPECT_EQ(a.Cedente().ContaBancaria().Banco.Codigo(), QStringLiteral("341"));
    EXPECT_EQ(a.Cedente().TipoInscricao, tiPessoaJuridica);
    // The leading zero of the account is kept. The same number also serves as the beneficiary
    // code, with the check digit 8 stored apart from it.
    EXPECT_EQ(a.Cedente().ContaBancaria().NumeroConta, QStringLiteral("04567"));
    EXPECT_EQ(a.Cedente().CodigoCedente, QStringLiteral("04567"));
    EXPECT_EQ(a.Cedente().DigitoCodigoCedente, QStringLiteral("8"));
    EXPECT_EQ(a.NossoNumero, QStringLiteral("10000001"));
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    // The amount field has no decimal separator: 123456 stands for 1,234.56.
    EXPECT_EQ(a.ValorDocumento, CurrencyFromCents(123456));
    EXPECT_EQ(a.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(a.DataCredito, dia(2026, 12, 17));
    EXPECT_EQ(a.Sacado.TipoInscricao, tiOutro);
    EXPECT_EQ(a.Sacado.Nome.trimmed(), QStringLiteral("JOSE DA SILVA"));
    const TgbTitulo& b = *c.Titulos[1];
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(b.DataCredito, 0) << "the credit date of the first record must not carry over";
    EXPECT_EQ(b.ValorDocumento, CurrencyFromCents(5000));
}

TEST(Retorno341, EmptyLinesAfterTheTrailerEndTheFile)
{
    TgbCobranca c;
    // The trailer says 3 although five lines are passed, so blank lines at the end are not
    // counted. A blank line between records is refused, as the malformed cases below show.
    ASSERT_TRUE(LerRetorno341(
        c, {header400(QStringLiteral("341")), detalhe341(QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("1")),
            trailer400(3), QString(), QString()}));
    EXPECT_EQ(c.Titulos.Count(), 1);
}

TEST(Retorno341, OccurrenceTable)
{
    // Several codes may lead to one type: 16 and 17 are both a refused command, and 26, 33, 44, 48
    // and 56 are all fees. Codes 31 and 99 end as "other occurrences" instead of stopping the
    // reading.
    const std::pair<const char*, TTipoOcorrencia> casos[] = {
        {"02", toRetornoRegistroConfirmado},
        {"03", toRetornoRegistroRecusado},
        {"08", toRetornoLiquidado},
        {"09", toRetornoBaixado},
        {"11", toRetornoTituloEmSer},
        {"12", toRetornoAbatimentoConcedido},
        {"13", toRetornoAbatimentoCancelado},
        {"14", toRetornoVencimentoAlterado},
        {"16", toRetornoComandoRecusado},
        {"17", toRetornoComandoRecusado},
        {"19", toRetornoRecebimentoInstrucaoProtestar},
        {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
        {"23", toRetornoEncaminhadoACartorio},
        {"32", toRetornoProtestado},
        {"45", toRetornoDespesasProtesto},
        {"46", toRetornoDespesasSustacaoProtesto},
        {"26", toRetornoDebitoTarifas},
        {"33", toRetornoDebitoTarifas},
        {"44", toRetornoDebitoTarifas},
        {"48", toRetornoDebitoTarifas},
        {"56", toRetornoDebitoTarifas},
        {"31", toRetornoOutrasOcorrencias},
        {"99", toRetornoOutrasOcorrencias},
    };
    for (const auto& [codigo, esperado] : casos) {
        TgbCobranca c;
        // Read as bank 653 with the detail builder of 341, which also shows that both banks share
        // the detail layout and this table.
        ASSERT_TRUE(
            LerRetorno653(c, {header400(QStringLiteral("653")),
                              detalhe341(QLatin1String(codigo), QStringLiteral("1"), QStringLiteral("1")), trailer400(3)}));
        ASSERT_EQ(c.Titulos.Count(), 1);
        EXPECT_EQ(c.Titulos[0]->TipoOcorrencia, esperado) << codigo;
    }
}

TEST(Retorno341, BlankKindGivesOthersAndTwoDigitYearsFollowTheRule)
{
    // The year 69 is read as 2069 and, in the header below, 70 as 1970, so the century changes
    // between these two values.
    QString d = detalhe341(QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("010169"));
    // Index 173 is position 174, where the two-digit kind of the return record stands. Blanks
    // there are accepted and give edOutros.
    d.replace(173, 2, QStringLiteral("  "));
    TgbCobranca c;
    ASSERT_TRUE(LerRetorno341(c, {header400(QStringLiteral("341"), QStringLiteral("311270")), d, trailer400(3)}));
    EXPECT_EQ(c.Titulos[0]->EspecieDocumento, edOutros);
    EXPECT_EQ(c.Titulos[0]->DataCredito, dia(2069, 1, 1));
    EXPECT_EQ(c.DataArquivo, dia(1970, 12, 31));
}

TEST(Retorno341, MalformedFilesAreRefusedNamingTheLineAndLeaveNoTitles)
{
    const QString bom = detalhe341(QStringLiteral("06"), QStringLiteral("1"), QStringLiteral("100"));
    QString valorComLetra = bom;
    // Index 160 is position 161, the ninth character of the value field that starts at 153, which
    // gives the "00000000X0100" quoted in the message.
    valorComLetra.replace(160, 1, QStringLiteral("X"));
    QString dataImpossivel = bom;
    // Index 295 is position 296, the start of the credit date; six digits are not enough, as day
    // 32 does not exist.
    dataImpossivel.replace(295, 6, QStringLiteral("320226"));
    struct Caso {
        const char* nome;
        QStringList linhas;
        const char* mensagem;
    };
    // Except where the trailer itself is under test, its count is right, so only the intended
    // defect can cause the error. Several cases put a good detail before the bad record, so that a
    // title has been read by the time reading fails.
    const Caso casos[] = {
        {"vazio", {}, "O retorno está vazio. Não há dados para processar"},
        {"outro arquivo",
         {Linha(400).em(1, QStringLiteral("01REMESSA01")), bom, trailer400(3)},
         "ret.txt não é um arquivo de retorno de cobrança"},
        {"outro banco",
         {header400(QStringLiteral("237")), bom, trailer400(3)},
         "Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A."},
        {"valor com letra",
         {header400(QStringLiteral("341")), bom, valorComLetra, trailer400(4)},
         "Arquivo de retorno, linha 3: o campo valor do documento (posições 153 a 165) não contém um valor: "
         "\"00000000X0100\""},
        {"data impossível",
         {header400(QStringLiteral("341")), dataImpossivel, trailer400(3)},
         "Arquivo de retorno, linha 2: o campo data do crédito (posições 296 a 301) não contém uma data: \"320226\""},
        {"linha curta",
         {header400(QStringLiteral("341")), bom, bom.left(399), trailer400(4)},
         "Arquivo de retorno, linha 3: o registro tem 399 caracteres; o layout exige 400"},
        {"linha longa",
         {header400(QStringLiteral("341")), bom + u'X', trailer400(3)},
         "Arquivo de retorno, linha 2: o registro tem 401 caracteres; o layout exige 400"},
        {"sem trailer",
         {header400(QStringLiteral("341")), bom, bom},
         "Arquivo de retorno, linha 3: o último registro não é o trailer (tipo 9): o arquivo está incompleto"},
        {"só o header",
         {header400(QStringLiteral("341"))},
         "Arquivo de retorno, linha 1: o último registro não é o trailer (tipo 9): o arquivo está incompleto"},
        {"registro de outro tipo",
         {header400(QStringLiteral("341")), bom, Linha(400).em(1, QStringLiteral("4")), bom, trailer400(5)},
         "Arquivo de retorno, linha 3: tipo de registro desconhecido: \"4\""},
        {"outro header no meio",
         {header400(QStringLiteral("341")), bom, header400(QStringLiteral("341")), trailer400(4)},
         "Arquivo de retorno, linha 3: tipo de registro desconhecido: \"0\""},
        {"trailer conta a menos",
         {header400(QStringLiteral("341")), bom, bom, trailer400(3)},
         "Arquivo de retorno, linha 4: o trailer informa 3 registros, mas o arquivo tem 4"},
        {"trailer conta a mais",
         {header400(QStringLiteral("341")), bom, trailer400(4)},
         "Arquivo de retorno, linha 3: o trailer informa 4 registros, mas o arquivo tem 3"},
        {"trailer sem contagem",
         {header400(QStringLiteral("341")), bom, Linha(400).em(1, QStringLiteral("9"))},
         "Arquivo de retorno, linha 3: o campo quantidade de registros (posições 395 a 400) não contém um número: "
         "\"      \""},
        {"registro depois do trailer",
         {header400(QStringLiteral("341")), bom, trailer400(3), bom},
         "Arquivo de retorno, linha 4: há registros depois do trailer (tipo 9)"},
        {"linha vazia no meio",
         {header400(QStringLiteral("341")), bom, QString(), bom, trailer400(5)},
         "Arquivo de retorno, linha 3: o registro tem 0 caracteres; o layout exige 400"},
    };
    for (const Caso& caso : casos) {
        TgbCobranca c;
        c.NomeArquivo = QStringLiteral("ret.txt");
        TgbTitulo antigo;
        // A title from earlier use is already in the collection. The final count of 0 thus shows
        // that a failed reading removes old titles as well as those just read, even when the file
        // is empty.
        c.Titulos.Add(antigo);
        try {
            LerRetorno341(c, caso.linhas);
            ADD_FAILURE() << caso.nome;
        } catch (const EBoleto& e) {
            // The whole text is compared, so a change to the wording, the line number or the
            // positions in a message has to be made in the table too.
            EXPECT_EQ(e.Message(), QString::fromUtf8(caso.mensagem)) << caso.nome;
        }
        EXPECT_EQ(c.Titulos.Count(), 0) << caso.nome;
    }
}
