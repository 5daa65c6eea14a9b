// The remittance and return files of bank 104: CNAB 240 and CNAB 400.

#include "bankslips/check_digits.h"
#include "bankslips/cnab.h"
#include "bankslips/remittance_banks.h"

namespace {

// Written into positions 1 to 3 of the CNAB 240 records and compared with the same positions of a
// CNAB 240 return header, so it must keep exactly three characters.
const QString kCodigo = QStringLiteral("104");
const QString kNome = QStringLiteral("Caixa Econ. Federal");

QString naoPertence240(const TgbTitulo& t)
{
    return QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)").arg(t.NossoNumero, kCodigo, kNome);
}

// Compares the bank of the title's own beneficiary account, after CampoNum has brought the code to
// three positions, the form in which kCodigo is held.
bool doBanco(const TgbTitulo& t)
{
    return CampoNum(t.Cedente().ContaBancaria().Banco.Codigo(), 3) == kCodigo;
}

// The flag matters just for a person type other than the two listed: a payer then gets "9", a
// beneficiary "3". Both writers of segment and header fields pass it as a constant.
QString inscricao240(TTipoInscricao tipo, bool sacado)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("1");
    case tiPessoaJuridica: return QStringLiteral("2");
    default: return sacado ? QStringLiteral("9") : QStringLiteral("3");
    }
}

// Check digit of agency and account together.
QString digitoAgenciaConta(const TgbContaBancaria& conta, const TgbTitulo* t)
{
    // The fixed widths make a string of 5 + 12 = 17 digits, so the agency's digits keep the same
    // place, and therefore the same weight in the modulus, however short the account number is.
    return Modulo11(CnabNum(conta.CodigoAgencia, 5, QStringLiteral("Agência"), t) +
                        CnabNum(conta.NumeroConta, 12, QStringLiteral("Conta"), t),
                    9, false);
}

// Agency, its digit, account, its digit and the check digit of both, from position `inicio`.
void contaCedente240(CnabRegistro& r, int inicio, const TgbContaBancaria& conta, const TgbTitulo* t)
{
    // Fills 20 consecutive positions, inicio to inicio + 19. The callers pass 53 in the file
    // header (53 to 72), 54 in the batch header (54 to 73) and 18 in segment P (18 to 37). Headers
    // pass a null title because their account belongs to the whole file; segment P passes its
    // title along with the field names.
    r.Campo(inicio, inicio + 4, CnabNum(conta.CodigoAgencia, 5, QStringLiteral("Agência"), t))
        .Campo(inicio + 5, inicio + 5, CnabNum(conta.DigitoAgencia, 1, QStringLiteral("Dígito da agência"), t))
        .Campo(inicio + 6, inicio + 17, CnabNum(conta.NumeroConta, 12, QStringLiteral("Conta"), t))
        .Campo(inicio + 18, inicio + 18, CnabNum(conta.DigitoConta, 1, QStringLiteral("Dígito da conta"), t))
        .Campo(inicio + 19, inicio + 19, digitoAgenciaConta(conta, t));
}

// Turns the instruction of a title into the two-digit movement code. Instructions without a code
// here, and the toRetorno values left in a title that was read from a return file, end in the
// exception, so such a title must be given a remittance instruction before it is sent.
QString ocorrencia240(const TgbTitulo& t)
{
    switch (t.TipoOcorrencia) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    // Two different instructions share code 31, so the code by itself does not tell them apart.
    case toRemessaDispensarJuros:
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("31");
    default: throw EBoleto(QStringLiteral("Ocorrência inválida em remessa - %1").arg(CnabIdentificacao(t)));
    }
}

// The two characters fill positions 61 and 62 of segment P as a pair, so both must be chosen
// together.
QString emissao240(const TgbTitulo& t)
{
    switch (t.EmissaoBoleto()) {
    case ebBancoEmite: return QStringLiteral("11");
    case ebClienteEmite: return QStringLiteral("22");
    case ebBancoReemite: return QStringLiteral("41");
    case ebBancoNaoReemite: return QStringLiteral("52");
    }
    // Reached when no case matched. Keeping this outside the switch, with no default label, lets a
    // compiler that checks enumerations point at a newly added value.
    throw EBoleto(QStringLiteral("Identificação inválida de emissão de boleto em remessa - %1").arg(CnabIdentificacao(t)));
}

// A document kind without a code of its own becomes "99" instead of stopping the file, unlike an
// instruction or an issue mode, which throw when they are unknown.
QString especie240(TEspecieDocumento e)
{
    switch (e) {
    case edCheque: return QStringLiteral("01");
    case edDuplicataMercantil: return QStringLiteral("02");
    case edDuplicataMercantialIndicacao: return QStringLiteral("03");
    case edDuplicataServico: return QStringLiteral("04");
    case edDuplicataServicoIndicacao: return QStringLiteral("05");
    case edDuplicataRural: return QStringLiteral("06");
    case edLetraCambio: return QStringLiteral("07");
    case edNotaCreditoComercial: return QStringLiteral("08");
    case edNotaCreditoExportacao: return QStringLiteral("09");
    case edNotaCreditoIndustrial: return QStringLiteral("10");
    case edNotaCreditoRural: return QStringLiteral("11");
    case edNotaPromissoria: return QStringLiteral("12");
    case edNotaPromissoriaRural: return QStringLiteral("13");
    case edTriplicataMercantil: return QStringLiteral("14");
    case edTriplicataServico: return QStringLiteral("15");
    case edNotaSeguro: return QStringLiteral("16");
    case edRecibo: return QStringLiteral("17");
    case edFatura: return QStringLiteral("18");
    case edNotaDebito: return QStringLiteral("19");
    case edApoliceSeguro: return QStringLiteral("20");
    case edMensalidadeEscolar: return QStringLiteral("21");
    case edParcelaConsorcio: return QStringLiteral("22");
    default: return QStringLiteral("99");
    }
}

// Several bank codes fall on one occurrence: 3 and 30 are both a refused registration, 6 and 17
// both a settlement. The number itself is not kept in the title by the CNAB 240 reader. An
// unlisted code becomes toRetornoOutrasOcorrencias, so a new code does not stop the reading.
TTipoOcorrencia ocorrenciaRetorno240(long long codigo)
{
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3:
    case 30: return toRetornoRegistroRecusado;
    case 6:
    case 17: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 12: return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 24: return toRetornoRetiradoDeCartorio;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoComandoRecusado;
    case 27: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return toRetornoDebitoTarifas;
    case 36: return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return toRetornoProtestoOuSustacaoEstornado;
    case 44: return toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return toRetornoDadosAlterados;
    default: return toRetornoOutrasOcorrencias;
    }
}

// Needs its own table because the two layouts number their occurrences differently: code 2 is a
// confirmed registration in CNAB 240 but a write-off here, and code 3 is a refusal there but a
// granted rebate here.
TTipoOcorrencia ocorrenciaRetorno400(long long codigo)
{
    switch (codigo) {
    case 1: return toRetornoRegistroConfirmado;
    case 2:
    case 23:
    case 24: return toRetornoBaixado;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 5: return toRetornoVencimentoAlterado;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 30: return toRetornoDadosAlterados;
    case 20: return toRetornoTituloEmSer;
    case 21:
    case 22: return toRetornoLiquidado;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoEncaminhadoACartorio;
    case 27: return toRetornoProtestoSustado;
    case 28:
    case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 31:
    case 32: return toRetornoDebitoTarifas;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return toRetornoRegistroRecusado;
    default: return toRetornoOutrasOcorrencias;
    }
}

// Positions 1 to 17 of a detail segment: bank, batch, record type, record number, segment, occurrence.
CnabRegistro segmento(const TgbTitulo& t, int numero, const QString& letra)
{
    // The caller receives an unfinished record and adds the rest before asking for its line.
    // Taking the occurrence here gives segments P and Q of one title the same code, and rejects an
    // unsupported instruction before the title's other fields are built.
    CnabRegistro r(240);
    r.Campo(1, 3, kCodigo)
        .Campo(4, 7, QStringLiteral("0001"))
        .Campo(8, 8, QStringLiteral("3"))
        .Campo(9, 13, CnabNum(numero, 5, QStringLiteral("Registro")))
        .Campo(14, 14, letra)
        .Campo(16, 17, ocorrencia240(t));
    return r;
}

// Builds the first of the two records of a title, with the account, the document, its dates and
// its amounts; segmentoQ adds the payer. The index i is the title's zero-based place in the
// collection and serves to number the record.
QString segmentoP(const TgbTitulo& t, int i)
{
    const TgbContaBancaria& ct = t.Cedente().ContaBancaria();
    // Each title uses two numbers, odd for P and even for Q: title 0 gets 1 and 2, title 4 gets 2
    // * 4 + 1 = 9 and 10. Numbering starts after the batch header, which is not counted here.
    CnabRegistro p = segmento(t, 2 * i + 1, QStringLiteral("P"));
    p.Campo(47, 57, CnabNum(t.NossoNumero, 11, QStringLiteral("Nosso número"), &t))
        .Campo(58, 60, QStringLiteral("111"))
        .Campo(61, 62, emissao240(t))
        .Campo(63, 73, CampoNum(t.SeuNumero, 11))
        .Campo(78, 85, CnabData(t.DataVencimento, true, QStringLiteral("Data de vencimento"), &t))
        .Campo(86, 100, CnabValor(t.ValorDocumento, 15, QStringLiteral("Valor do documento"), &t))
        .Campo(101, 105, QString(5, u'0'))
        .Campo(107, 108, especie240(t.EspecieDocumento))
        .Campo(109, 109, t.AceiteDocumento() == adSim ? QStringLiteral("A") : QStringLiteral("N"))
        .Campo(110, 117, CnabData(t.DataDocumento(), true, QStringLiteral("Data do documento"), &t));
    // Fields are addressed by position, so this block can be written after later ones. It occupies
    // 18 to 37, between the common start of the segment and the Nosso Número at 47.
    contaCedente240(p, 18, ct, &t);
    // Type, date and amount belong together. Without interest the type is "4" and the remaining 23
    // positions, 8 of date and 15 of amount, are zeros.
    if (t.ValorMoraJuros > 0)
        p.Campo(118, 118, QStringLiteral("1"))
            .Campo(119, 126, CnabData(t.DataMoraJuros(), true, QStringLiteral("Data dos juros"), &t, true))
            .Campo(127, 141, CnabValor(t.ValorMoraJuros, 15, QStringLiteral("Valor de mora"), &t));
    else
        p.Campo(118, 118, QStringLiteral("4")).Campo(119, 141, QString(23, u'0'));
    // Same pattern as the interest: "1" with a date and an amount, or "0" followed by 23 zeros.
    // The discount date is looked at only when there is an amount.
    if (t.ValorDesconto > 0)
        p.Campo(142, 142, QStringLiteral("1"))
            .Campo(143, 150, CnabData(t.DataDesconto(), true, QStringLiteral("Data do desconto"), &t, true))
            .Campo(151, 165, CnabValor(t.ValorDesconto, 15, QStringLiteral("Valor do desconto"), &t));
    else
        p.Campo(142, 142, QStringLiteral("0")).Campo(143, 165, QString(23, u'0'));
    // Unlike interest and discount, these two amounts have no type code or date beside them, so
    // they are written even when zero. SeuNumero goes out a second time here as 25 characters of
    // text; positions 63 to 73 hold it in an 11-position numeric field.
    p.Campo(166, 180, CnabValor(t.ValorIOF, 15, QStringLiteral("Valor do IOF"), &t))
        .Campo(181, 195, CnabValor(t.ValorAbatimento, 15, QStringLiteral("Valor do abatimento"), &t))
        .Campo(196, 220, CnabAlfa(t.SeuNumero, 25));
    // The layout carries a number of days after the due date, not the protest date. Due on 10
    // March with protest on 15 March gives "1" and "05". A date of zero means none was set; it, or
    // a date not later than the due date, gives "3" and "00".
    if (t.DataProtesto() != 0 && t.DataVencimento < t.DataProtesto())
        p.Campo(221, 221, QStringLiteral("1"))
            .Campo(222, 223, CnabDias(t.DataVencimento, t.DataProtesto(), 2, QStringLiteral("Prazo de protesto"), &t));
    else
        p.Campo(221, 221, QStringLiteral("3")).Campo(222, 223, QStringLiteral("00"));
    // Same rule as the protest but with three digits: a write-off 60 days after the due date gives
    // "1" and "060", and no usable date gives "2" and "000".
    if (t.DataBaixa() != 0 && t.DataVencimento < t.DataBaixa())
        p.Campo(224, 224, QStringLiteral("1"))
            .Campo(225, 227, CnabDias(t.DataVencimento, t.DataBaixa(), 3, QStringLiteral("Prazo de baixa"), &t));
    else
        p.Campo(224, 224, QStringLiteral("2")).Campo(225, 227, QStringLiteral("000"));
    p.Campo(228, 229, QStringLiteral("09"));
    return p.Linha();
}

// Builds the second record of a title, with the payer's registration, name and address. It must
// directly follow the P segment of the same title, as nothing in it names the title except its
// record number.
QString segmentoQ(const TgbTitulo& t, int i)
{
    const TgbEndereco& e = t.Sacado.Endereco();
    // The number after that of segmentoP for the same i; title 0 gets 2.
    CnabRegistro q = segmento(t, 2 * i + 2, QStringLiteral("Q"));
    q.Campo(18, 18, inscricao240(t.Sacado.TipoInscricao, true))
        .Campo(19, 33, CnabDocumento(t.Sacado.NumeroCPFCGC, 15, QStringLiteral("CPF/CNPJ do pagador"), &t))
        .Campo(34, 73, CnabAlfa(t.Sacado.Nome, 40))
        .Campo(74, 113, CnabEnderecoSacado(e, 40))
        .Campo(114, 128, CnabAlfa(e.Bairro, 15))
        .Campo(129, 136, CampoEsq(e.CEP(), 8, u'0'))
        .Campo(137, 151, CnabAlfa(e.Cidade, 15))
        .Campo(152, 153, CampoNumBranco(e.Estado(), 2))
        .Campo(154, 154, QStringLiteral("0"))
        .Campo(155, 169, QString(15, u'0'));
    return q.Linha();
}

// The reverse of the registration codes written in remittances. CNAB 240 holds one digit and CNAB
// 400 two, hence the flag. Whatever matches neither code becomes tiOutro, so "9" and "3" of
// inscricao240 come back as the same value.
TTipoInscricao inscricaoLida(QStringView codigo, bool doisDigitos)
{
    if (codigo == (doisDigitos ? QLatin1String("01") : QLatin1String("1")))
        return tiPessoaFisica;
    if (codigo == (doisDigitos ? QLatin1String("02") : QLatin1String("2")))
        return tiPessoaJuridica;
    return tiOutro;
}

}  // namespace

// Writes the file header, the header of a single batch, a P and Q pair for each title and the two
// trailers. The trailer counts are taken from the size of the list, so the order of the appends is
// part of the calculation.
bool GerarRemessaCNAB240(TgbCobranca& c, QStringList& remessa)
{
    // The list must start empty: a line left from an earlier call would be counted in both
    // trailers.
    remessa.clear();
    // Has to come before the first title is read, since both headers take their beneficiary from
    // it.
    if (c.Titulos.Count() == 0)
        throw EBoleto(QStringLiteral("Não há títulos para gerar remessa"));
    const TgbTitulo& primeiro = *c.Titulos[0];
    if (!doBanco(primeiro))
        throw EBoleto(naoPertence240(primeiro));
    const TgbCedente& ced = primeiro.Cedente();
    const TgbContaBancaria& conta = ced.ContaBancaria();
    // Used in both headers; passing false makes an unlisted registration type "3".
    const QString inscricao = inscricao240(ced.TipoInscricao, false);

    CnabRegistro fh(240);
    // Batch "0000" with record type "0" marks the file header. The later records use batch "0001"
    // with types 1, 3 and 5, and the file trailer uses "9999" with type 9. The "1" at position 143
    // marks a remittance; LerRetornoCNAB240 requires "2" there.
    fh.Campo(1, 3, kCodigo)
        .Campo(4, 7, QStringLiteral("0000"))
        .Campo(8, 8, QStringLiteral("0"))
        .Campo(18, 18, inscricao)
        .Campo(19, 32, CnabDocumento(ced.NumeroCPFCGC, 14, QStringLiteral("CPF/CNPJ do beneficiário"), nullptr))
        .Campo(33, 48, CnabNum(ced.CodigoCedente, 16, QStringLiteral("Código do beneficiário")))
        .Campo(73, 102, CnabAlfa(ced.Nome, 30))
        .Campo(103, 132, CnabAlfa(QStringLiteral("CAIXA ECONOMICA FEDERAL"), 30))
        .Campo(143, 143, QStringLiteral("1"))
        .Campo(144, 151, CnabData(c.DataArquivo, true, QStringLiteral("Data do arquivo")))
        .Campo(152, 157, CnabHora(c.DataArquivo))
        .Campo(158, 163, CnabNum(c.NumeroArquivo, 6, QStringLiteral("Número do arquivo")))
        .Campo(164, 166, QStringLiteral("030"))
        .Campo(167, 171, QString(5, u'0'))
        .Campo(192, 211, CnabAlfa(c.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString(), 20));
    contaCedente240(fh, 53, conta, nullptr);
    remessa.append(fh.Linha());

    CnabRegistro bh(240);
    // The document takes 15 positions here against 14 in the file header, which moves the fields
    // after it by one: code 34 instead of 33, account 54 instead of 53, name 74 instead of 73. The
    // file number and date sit at 184 to 199, where the return reader also looks for them in its
    // batch header.
    bh.Campo(1, 3, kCodigo)
        .Campo(4, 7, QStringLiteral("0001"))
        .Campo(8, 8, QStringLiteral("1"))
        .Campo(9, 9, QStringLiteral("R"))
        .Campo(10, 11, QStringLiteral("01"))
        .Campo(12, 13, QStringLiteral("00"))
        .Campo(14, 16, QStringLiteral("020"))
        .Campo(18, 18, inscricao)
        .Campo(19, 33, CnabDocumento(ced.NumeroCPFCGC, 15, QStringLiteral("CPF/CNPJ do beneficiário"), nullptr))
        .Campo(34, 49, CnabNum(ced.CodigoCedente, 16, QStringLiteral("Código do beneficiário")))
        .Campo(74, 103, CnabAlfa(ced.Nome, 30))
        .Campo(184, 191, CnabNum(c.NumeroArquivo, 8, QStringLiteral("Número do arquivo")))
        .Campo(192, 199, CnabData(c.DataArquivo, true, QStringLiteral("Data do arquivo")));
    contaCedente240(bh, 54, conta, nullptr);
    remessa.append(bh.Linha());

    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TgbTitulo& t = *c.Titulos[i];
        // One title of another bank refuses the whole remittance. TgbCobranca::GerarRemessa
        // collects the lines in a local list, so the exception leaves no file written.
        if (!doBanco(t))
            throw EBoleto(naoPertence240(t));
        // Both segments are built before either is appended, so a failure in Q cannot leave its P
        // alone in the list.
        const QString p = segmentoP(t, i);
        const QString q = segmentoQ(t, i);
        remessa.append(p);
        remessa.append(q);
    }

    CnabRegistro bt(240);
    // The batch count includes both batch records but not the file header. At this moment the list
    // holds the file header but not yet this trailer, so the two cancel out: with 3 titles it has
    // 1 + 1 + 6 = 8 lines, and the batch has 1 + 6 + 1 = 8 records.
    bt.Campo(1, 3, kCodigo)
        .Campo(4, 7, QStringLiteral("0001"))
        .Campo(8, 8, QStringLiteral("5"))
        .Campo(18, 23, CnabNum(remessa.size(), 6, QStringLiteral("Quantidade de registros")))
        .Campo(24, 46, QString(23, u'0'))
        .Campo(70, 92, QString(23, u'0'));
    remessa.append(bt.Linha());

    CnabRegistro ft(240);
    // There is one batch. The record count includes this trailer, which is not in the list yet,
    // hence the + 1: with 3 titles, 9 lines are present and 10 is written.
    ft.Campo(1, 3, kCodigo)
        .Campo(4, 7, QStringLiteral("9999"))
        .Campo(8, 8, QStringLiteral("9"))
        .Campo(18, 23, QStringLiteral("000001"))
        .Campo(24, 29, CnabNum(remessa.size() + 1, 6, QStringLiteral("Quantidade de registros")));
    remessa.append(ft.Linha());
    // Problems found above are reported by exceptions; no path here returns false.
    return true;
}

// Writes one header, one detail record per title and a trailer. The header and trailer come from
// the helpers shared by the CNAB 400 banks, and this function adds the fields particular to this
// bank.
bool GerarRemessaCNAB400(TgbCobranca& c, QStringList& remessa)
{
    remessa.clear();
    CnabRegistro h = HeaderRemessa400(c, QStringLiteral("C ECON FEDERAL"));
    // Index 0 needs a title to be present; TgbCobranca::GerarRemessa turns away an empty
    // collection before it dispatches here.
    const TgbContaBancaria& conta = c.Titulos[0]->Cedente().ContaBancaria();
    // Completes the shared header with the account at 31 to 42 and the file number at 390 to 394.
    // This must happen before Linha is called for the header.
    h.Campo(31, 41, CnabNum(conta.NumeroConta, 11, QStringLiteral("Conta")))
        .Campo(42, 42, CnabAlfa(conta.DigitoConta, 1))
        .Campo(390, 394, CnabNum(c.NumeroArquivo, 5, QStringLiteral("Número do arquivo")));
    remessa.append(h.Linha());

    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TgbTitulo& t = *c.Titulos[i];
        // This also covers the title that supplied the header account, since the loop starts at 0.
        if (!doBanco(t))
            throw EBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(kCodigo, kNome));
        // The layout carries registrations only: any other instruction would reach the bank as a
        // new registration.
        if (t.TipoOcorrencia != toRemessaRegistrar)
            throw EBoleto(QStringLiteral("Ocorrência inválida em remessa - %1").arg(CnabIdentificacao(t)));
        const TgbContaBancaria& ct = t.Cedente().ContaBancaria();
        CnabRegistro d(400);
        // The fixed "01" at 109 relies on the instruction check above. Dates take six positions
        // here, against eight in CNAB 240. SeuNumero at 38 and the Nosso Número at 63 are the
        // positions from which LerRetornoCNAB400 reads them back. The sequence is i + 2 because
        // the header is record 1: title 0 gets 2 and title 9 gets 11.
        d.Campo(1, 1, QStringLiteral("1"))
            .Campo(2, 3, CodigoInscricao400(t.Cedente().TipoInscricao))
            .Campo(4, 17, CnabDocumento(t.Cedente().NumeroCPFCGC, 14, QStringLiteral("CPF/CNPJ do beneficiário"), &t))
            .Campo(18, 21, CnabNum(ct.CodigoAgencia, 4, QStringLiteral("Agência"), &t))
            .Campo(22, 32, CnabNum(ct.NumeroConta, 11, QStringLiteral("Conta"), &t))
            .Campo(33, 33, CnabAlfa(ct.DigitoConta, 1))
            .Campo(36, 37, QStringLiteral("00"))
            .Campo(38, 62, CnabAlfa(t.SeuNumero, 25))
            .Campo(63, 72, CnabNum(t.NossoNumero, 10, QStringLiteral("Nosso número"), &t))
            .Campo(73, 73, CnabNum(t.DigitoNossoNumero(), 1, QStringLiteral("Dígito do nosso número"), &t))
            .Campo(77, 106, CnabAlfa(t.Instrucoes().join(QStringLiteral("\r\n")), 30))
            .Campo(107, 108, CnabNum(t.Carteira, 2, QStringLiteral("Carteira"), &t))
            .Campo(109, 110, QStringLiteral("01"))
            .Campo(111, 120, CnabAlfa(t.SeuNumero, 10))
            .Campo(121, 126, CnabData(t.DataVencimento, false, QStringLiteral("Data de vencimento"), &t))
            .Campo(127, 139, CnabValor(t.ValorDocumento, 13, QStringLiteral("Valor do documento"), &t))
            .Campo(140, 142, CampoNum(ct.Banco.Codigo(), 3))
            .Campo(143, 147, QString(5, u'0'))
            .Campo(148, 149, QStringLiteral("09"))
            .Campo(150, 150, QStringLiteral("N"))
            .Campo(151, 156, CnabData(t.DataDocumento(), false, QStringLiteral("Data do documento"), &t))
            .Campo(161, 218, QString(58, u'0'))
            .Campo(352, 367, QString(16, u'0'))
            .Campo(390, 393, QStringLiteral("0000"))
            .Campo(394, 394, QStringLiteral("1"))
            .Campo(395, 400, CnabNum(i + 2, 6, QStringLiteral("Sequência")));
        // The chain above writes nothing between 218 and 352. The payer's fields have to be in the
        // record before its line is taken.
        CamposPagador400(d, t, 40);
        remessa.append(d.Linha());
    }
    remessa.append(Trailer400(c.Titulos.Count()));
    return true;
}

// Chooses the writer by the layout set in the collection. For another layout it leaves the list
// untouched and returns false, on which TgbCobranca::GerarRemessa writes no file.
bool GerarRemessa104(TgbCobranca& ACobranca, QStringList& Remessa)
{
    switch (ACobranca.LayoutArquivo) {
    case laCNAB240: return GerarRemessaCNAB240(ACobranca, Remessa);
    case laCNAB400: return GerarRemessaCNAB400(ACobranca, Remessa);
    default: return false;
    }
}

namespace {

// Empties Titulos and checks that the first record has the layout's length.
void iniciarLeitura(TgbCobranca& c, CnabLeitor& retorno, int tamanho, TLayoutArquivo layout)
{
    // Clearing comes before the checks, so a rejected file does not leave the titles of an earlier
    // reading in the collection.
    c.Titulos.Clear();
    // Only looks at the record; the reader's position stays on the header, which the caller takes
    // next.
    const CnabLinha* primeira = retorno.Espiar(0);
    if (!primeira)
        throw EBoleto(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    if (primeira->Texto().size() != tamanho) {
        // The layout must not go on claiming a format that the first record contradicts.
        c.LayoutArquivo = laOutro;
        throw EBoleto(QStringLiteral("Tamanho de registro diferente de %1 bytes. Tamanho = %2 bytes")
                          .arg(tamanho)
                          .arg(primeira->Texto().size()));
    }
    c.LayoutArquivo = layout;
}

// A count of a trailer of the batch (doLote) or of the file that must equal what was counted.
void verificarContagem(const CnabLinha& l, int inicio, int fim, bool doLote, const QString& oQue, long long contados)
{
    // The message quotes the trailer's field as it stands in the file, leading zeros included,
    // next to the counted number. For 3 titles with T and U segments the batch field must be
    // 000008: header, six segments and trailer.
    if (l.Inteiro(inicio, fim, QStringLiteral("quantidade de %1").arg(oQue)) != contados)
        l.Falha(QStringLiteral("o trailer %1 informa %2 %3, mas %4 tem %5")
                    .arg(doLote ? QStringLiteral("do lote") : QStringLiteral("do arquivo"), l.Campo(inicio, fim), oQue,
                         doLote ? QStringLiteral("o lote") : QStringLiteral("o arquivo"))
                    .arg(contados));
}

}  // namespace

// Checks the headers, then walks the records as a small state machine: registrosLote says whether
// a batch is open and aberto holds a title waiting for its U segment. A T segment starts a title,
// a U segment completes it, and the trailers must confirm the counts.
bool LerRetornoCNAB240(TgbCobranca& c, CnabLeitor& retorno)
{
    iniciarLeitura(c, retorno, 240, laCNAB240);
    // A copy, because the beneficiary fields are read from it after the reader has moved on to the
    // next record.
    const CnabLinha h = *retorno.Proxima();
    // Positions are counted from 1, so this is the same character that TgbCobranca::LerRetorno
    // tests as header[142].
    if (!h.Em(143, u'2'))
        throw EBoleto(c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (h.Campo(1, 3) != kCodigo)
        throw EBoleto(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(kCodigo, kNome));
    if (!h.Em(8, u'0'))
        throw EBoleto(
            QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    // A file that ends after its header has no record to examine. The lines below dereference the
    // pointer, so they depend on Falha not returning.
    const CnabLinha* segunda = retorno.ProximoRegistro();
    if (!segunda)
        h.Falha(QStringLiteral("o arquivo está incompleto: faltam o lote e os trailers"));
    // The length is checked before fields are cut out of the record; iniciarLeitura checked that
    // of the first record alone.
    VerificarTamanho(*segunda, 240);
    const CnabLinha lote = *segunda;
    // The counterpart of the "R" and "01" that GerarRemessaCNAB240 writes at positions 9 to 11 of
    // its batch header.
    if (lote.Campo(9, 11) != QLatin1String("T01"))
        throw EBoleto(QStringLiteral("Este não é um lote de retorno de cobrança"));

    // Beneficiary data of the file header, put into every title.
    TgbCedente cedente;
    // Set from the constant, which the header has already been found to match. The account fields
    // that follow lie where contaCedente240 puts them when it starts at 53; the joint check digit
    // at 72 is not read.
    cedente.ContaBancaria().Banco.SetCodigo(kCodigo);
    cedente.TipoInscricao = inscricaoLida(h.Vista(18, 18), false);
    cedente.NumeroCPFCGC = h.Campo(19, 32);
    cedente.CodigoCedente = h.Campo(33, 48);
    cedente.ContaBancaria().CodigoAgencia = h.Campo(53, 57);
    cedente.ContaBancaria().DigitoAgencia = h.Campo(58, 58);
    cedente.ContaBancaria().NumeroConta = h.Campo(59, 70);
    cedente.ContaBancaria().DigitoConta = h.Campo(71, 71);
    cedente.Nome = h.CampoAparado(73, 102);
    // Number and date come from the batch header and wait in local variables. They reach the
    // collection after the records have been read, so a file refused halfway does not change them.
    const int numeroArquivo = int(lote.Inteiro(184, 191, QStringLiteral("número do arquivo")));
    const TDateTime dataArquivo = lote.Data(192, 199, QStringLiteral("data do arquivo"));

    // A template holding just the beneficiary; new titles start as copies of it.
    TgbTitulo modelo;
    modelo.Cedente().Assign(cedente);
    QString documento, motivo;  // the last payer's document and rejection reason, shared when repeated
    LerTodosOuNenhum(c, [&] {
        // Both headers were consumed before the loop, yet the file trailer counts them. One batch
        // with 3 titles ends at 2 + 6 + 1 + 1 = 10.
        int registros = 2;  // the file header and the first batch header
        int lotes = 1;
        int registrosLote = 1;              // records of the open batch, its header included; 0 when none is open
        std::unique_ptr<TgbTitulo> aberto;  // a T segment read, whose U segment may follow
        // Hands the pending title to the collection, or does nothing to it when there is none. It
        // runs before a new T, after a U and at a record that is not a segment, so a T without a U
        // is still kept, with the U amounts as the template had them.
        auto fecharTitulo = [&] {
            if (aberto)
                c.Titulos.Add(std::move(aberto));
            // Leaves the pointer null, which is how the U branch knows that no title is waiting.
            aberto.reset();
            CnabHeapLeitura::Acompanhar();
        };
        for (;;) {
            const CnabLinha* l = retorno.ProximoRegistro();
            if (!l)  // named by the last record's line: records are the file's lines up to the end
                CnabLinha(QString(), registros)
                    .Falha(QStringLiteral("o último registro não é o trailer do arquivo: o arquivo está incompleto"));
            VerificarTamanho(*l, 240);
            // Counted before the type is examined, so the file trailer is already included when
            // its own total is compared.
            ++registros;
            // Indexes start at 0: [7] is position 8, and [13] below is position 14.
            // VerificarTamanho has to run first for both to exist.
            const QChar tipo = l->Texto()[7];
            if (tipo == u'3') {
                if (!registrosLote)
                    l->Falha(QStringLiteral("segmento fora de um lote"));
                // T and U count separately, as the batch trailer counts records and not titles.
                ++registrosLote;
                const QChar segmento = l->Texto()[13];
                if (segmento == u'T') {
                    // A T segment right after another T means that the previous title had no U
                    // segment.
                    fecharTitulo();
                    aberto = std::make_unique<TgbTitulo>(
                        static_cast<const TgbTituloDados&>(modelo));  // nothing of the previous record carries over
                    TgbTitulo& t = *aberto;
                    t.TipoOcorrencia = ocorrenciaRetorno240(l->Inteiro(16, 17, QStringLiteral("ocorrência")));
                    t.NossoNumero = l->Campo(47, 56);
                    t.SeuNumero = l->Campo(59, 69);
                    t.DataVencimento = l->Data(74, 81, QStringLiteral("data de vencimento"));
                    t.ValorDocumento = l->Valor(82, 96, QStringLiteral("valor do documento"));
                    t.Sacado.TipoInscricao = inscricaoLida(l->Vista(133, 133), false);
                    t.Sacado.NumeroCPFCGC = l->Campo(134, 148, documento);
                    t.Sacado.Nome = l->CampoAparado(149, 188);
                    t.ValorDespesaCobranca = l->Valor(199, 213, QStringLiteral("despesa de cobrança"));
                    // The ten characters are kept as they came, without being translated into a
                    // text.
                    t.MotivoRejeicaoComando = l->Campo(214, 223, motivo);
                } else if (segmento == u'U') {
                    // Since a U closes its title, a second U in a row is refused here too, instead
                    // of overwriting the amounts of the first.
                    if (!aberto)
                        l->Falha(QStringLiteral("segmento U sem o segmento T do seu título"));
                    TgbTitulo& t = *aberto;
                    t.ValorMoraJuros = l->Valor(18, 32, QStringLiteral("valor de mora"));
                    t.ValorDesconto = l->Valor(33, 47, QStringLiteral("valor do desconto"));
                    t.ValorAbatimento = l->Valor(48, 62, QStringLiteral("valor do abatimento"));
                    t.ValorIOF = l->Valor(63, 77, QStringLiteral("valor do IOF"));
                    t.ValorOutrasDespesas = l->Valor(108, 122, QStringLiteral("outras despesas"));
                    t.ValorOutrosCreditos = l->Valor(123, 137, QStringLiteral("outros créditos"));
                    // The credit date is known from the U segment alone; a title closed without
                    // one keeps the template's date.
                    t.DataCredito = l->Data(146, 153, QStringLiteral("data do crédito"));
                    fecharTitulo();
                } else {
                    l->Falha(QStringLiteral("segmento desconhecido: \"%1\"").arg(segmento));
                }
                // Segments stop here, because the statements below are for headers and trailers
                // and begin by closing the pending title.
                continue;
            }
            // Before the type is examined, so that the last title of a batch is stored even if it
            // ended with a T segment.
            fecharTitulo();
            if (tipo == u'1') {
                if (registrosLote)
                    l->Falha(QStringLiteral("header de lote antes do trailer do lote anterior"));
                // Further batches are accepted after the first, and their number is compared with
                // the file trailer.
                ++lotes;
                registrosLote = 1;
            } else if (tipo == u'5') {
                if (!registrosLote)
                    l->Falha(QStringLiteral("trailer de lote sem o header do seu lote"));
                // The trailer counts itself, so it is added before the comparison.
                ++registrosLote;
                verificarContagem(*l, 18, 23, true, QStringLiteral("registros"), registrosLote);
                // Zero closes the batch; a segment or a second batch trailer that follows without
                // a new header is then refused.
                registrosLote = 0;
            } else if (tipo == u'9') {
                if (registrosLote)
                    l->Falha(QStringLiteral("o trailer do arquivo vem antes do trailer do lote"));
                // registros already includes this trailer, whereas lotes grew with the batch
                // headers.
                verificarContagem(*l, 18, 23, false, QStringLiteral("lotes"), lotes);
                verificarContagem(*l, 24, 29, false, QStringLiteral("registros"), registros);
                if (const CnabLinha* depois = retorno.ProximoRegistro())
                    depois->Falha(QStringLiteral("há registros depois do trailer do arquivo"));
                // Leaves the lambda, not the function. It is the loop's one normal exit: the input
                // ending earlier is an error.
                return;
            } else {
                l->Falha(QStringLiteral("tipo de registro desconhecido: \"%1\"").arg(tipo));
            }
        }
    });
    c.NumeroArquivo = numeroArquivo;
    c.DataArquivo = dataArquivo;
    return true;
}

// Leaves the walk through the file to helpers shared by the CNAB 400 banks and supplies the
// positions and occurrence table of this bank.
bool LerRetornoCNAB400(TgbCobranca& c, CnabLeitor& retorno)
{
    iniciarLeitura(c, retorno, 400, laCNAB400);
    // The result of the header check is handed on to LerDetalhes400, so the two calls must stay in
    // this order.
    const Retorno400 r =
        VerificarRetorno400(c, retorno, kCodigo, kNome,
                            c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"), 390);
    QString carteira, motivo;  // the last wallet and occurrence code, shared when repeated
    LerDetalhes400(
        c, retorno, r,
        [](const CnabLinha& l, TgbTitulo& modelo) {
            // Fills the beneficiary of the template title. Positions 22 to 32 and 33 are where
            // GerarRemessaCNAB400 writes the account and its digit.
            CedenteRetorno400(l, modelo, inscricaoLida(l.Vista(2, 3), true), 22, 32, 33, false);
        },
        [&](const CnabLinha& l, TgbTitulo& t) {
            t.SeuNumero = l.Campo(38, 62);
            t.NossoNumero = l.Campo(63, 72);
            // The table is not reversible: codes 2, 23 and 24 all become toRetornoBaixado. The
            // next line therefore keeps the original three characters, which the report prints as
            // the reason.
            t.TipoOcorrencia = ocorrenciaRetorno400(l.Inteiro(80, 82, QStringLiteral("ocorrência")));
            t.MotivoRejeicaoComando = l.Campo(80, 82, motivo);
            t.Carteira = l.Campo(107, 108, carteira);
            ValoresRetorno400(l, t);
            t.DataCredito = l.Data(294, 299, QStringLiteral("data do crédito"));
            t.Sacado.Nome = l.Campo(325, 354);
        });
    return true;
}

// Decides the layout by the length of the first record, whatever LayoutArquivo held before. The
// record is only peeked at, so the chosen reader still receives the header as its first record.
bool LerRetorno104(TgbCobranca& ACobranca, CnabLeitor& Retorno)
{
    ACobranca.Titulos.Clear();
    const CnabLinha* primeira = Retorno.Espiar(0);
    if (!primeira)
        throw EBoleto(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    switch (primeira->Texto().size()) {
    case 240: ACobranca.LayoutArquivo = laCNAB240; return LerRetornoCNAB240(ACobranca, Retorno);
    case 400: ACobranca.LayoutArquivo = laCNAB400; return LerRetornoCNAB400(ACobranca, Retorno);
    default:
        // Tells a caller that catches the exception that the format was not recognised.
        ACobranca.LayoutArquivo = laOutro;
        throw EBoleto(QStringLiteral("Tamanho de registro inválido: %1").arg(primeira->Texto().size()));
    }
}

// For lines already in memory: wraps them in a reader and follows the same path as a file.
bool LerRetorno104(TgbCobranca& ACobranca, const QStringList& Retorno)
{
    CnabLeitor leitor(Retorno);
    return LerRetorno104(ACobranca, leitor);
}
