// The collection's side of the remittance and return files, and its text report.

#include "bankslips/check_digits.h"
#include "bankslips/cnab.h"
#include "bankslips/remittance_banks.h"

#include <QDateTime>
#include <QLocale>

namespace {

const QString kSemClasse = QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível");

// Registration runs on each lookup, so the program needs no separate start-up step before its
// first file. A code without an entry throws instead of giving back an empty class; whether the
// entry can write or read is left for the callers to check.
TgbBancoClasse classeArquivos(const QString& codigo)
{
    RegistrarArquivosBancos();
    const std::optional<TgbBancoClasse> classe = EncontrarClasseBanco(codigo);
    if (!classe)
        throw EBoleto(kSemClasse.arg(codigo));
    return *classe;
}

}  // namespace

// Picks the bank by the first title, lets its writer build the lines in memory and writes the file
// last. An exception on the way therefore leaves NomeArquivo unwritten.
bool TgbCobranca::GerarRemessa()
{
    // The bank code is taken from title 0 below, so an empty collection must stop here.
    if (Titulos.Count() == 0)
        throw EBoleto(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    // A collection just read has the type tmRetorno and would otherwise keep it in a remittance. A
    // test remittance is left alone, because the writer for bank 104 puts a test mark in the file
    // header for it.
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    // Titles of other banks are not looked for here; the writer for bank 104 compares each title
    // itself.
    const QString codigo = CodigoDespacho(Titulos[0]->Cedente().ContaBancaria().Banco.Codigo());
    const TgbBancoClasse classe = classeArquivos(codigo);
    // A bank can be registered for return files without having a writer, so finding its class is
    // not enough.
    if (!classe.GerarRemessa)
        throw EBoleto(QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível").arg(codigo));
    QStringList remessa;
    const bool gerado = classe.GerarRemessa(*this, remessa);
    // A writer returns false for a layout it does not handle; no file is written then, and the
    // caller receives the false.
    if (gerado)
        GravarArquivoRemessa(NomeArquivo, remessa);
    return gerado;
}

// Identifies layout and bank from the first line alone, then gives the same reader to the bank's
// own function. Lines are only peeked at here, so that function starts from the header again.
bool TgbCobranca::LerRetorno()
{
    // Old titles go first, so that they are not mistaken for the contents of a file that fails
    // below.
    Titulos.Clear();
    CnabLeitor retorno(NomeArquivo);
    // Null for an empty file. It is not dereferenced until the test below has proved that at least
    // three lines exist.
    const CnabLinha* primeira = retorno.Espiar(0);
    if (!retorno.Espiar(2)) {
        int linhas = 0;
        // Runs just to fill in the error message; the result can be 0, 1 or 2.
        while (retorno.Espiar(linhas))
            ++linhas;
        throw EBoleto(QStringLiteral("O arquivo %1 tem %2 linha(s): um arquivo de retorno tem ao menos três "
                                     "(header, um registro e trailer)")
                          .arg(NomeArquivo)
                          .arg(linhas));
    }
    const QString& header = primeira->Texto();
    QString codigo;
    if (header.size() == 240) {
        LayoutArquivo = laCNAB240;
        // Index 142 is position 143, where a return has "2" and the bank 104 writer puts "1", so a
        // remittance opened by mistake is refused here.
        if (header[142] != u'2')
            throw EBoleto(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        // CNAB 240 has the bank code in its first three characters; CNAB 400 has it at positions
        // 77 to 79, index 76.
        codigo = header.left(3);
    } else if (header.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!header.startsWith(QLatin1String("02RETORNO01COBRANCA")))
            throw EBoleto(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        codigo = header.mid(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw EBoleto(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    // Set once the header has been accepted as a return, but before the bank is looked up, so it
    // stays set even if that bank is not supported.
    TipoMovimento = tmRetorno;
    const TgbBancoClasse classe = classeArquivos(codigo);
    // The mirror of the check in GerarRemessa: a registered bank may have no reader.
    if (!classe.LerRetorno)
        throw EBoleto(QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(codigo));
    return classe.LerRetorno(*this, retorno);
}

// ---- Report ------------------------------------------------------------------------------------

namespace {

// The locale is fixed so that the report does not change with the settings of the machine. It is
// built on the first call and then reused.
const QLocale& localeBr()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// Zero is the mark for an unset date, so the report tests for it before calling this for a title's
// date.
QString data(TDateTime d)
{
    return DateFromDayNumber(d).toString(QStringLiteral("dd/MM/yyyy"));
}

// Shows a time only when there is one: day number 45000 prints a date alone, while 45000.5 adds
// 12:00:00. A value that makes no valid date gives an empty text.
QString dataHora(TDateTime d)
{
    const QDateTime dt = DateTimeFromDayNumber(d);
    if (!dt.isValid())
        return QString();
    if (dt.time() == QTime(0, 0))
        return data(d);
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Two decimals with Brazilian separators: 1234.5 becomes 1.234,50.
QString valor(TCurrency v)
{
    return localeBr().toString(CurrencyToDouble(v), 'f', 2);
}

// Fields cut from fixed-width records can consist of spaces, so blanks count as empty and their
// report lines are left out.
bool vazio(const QString& s)
{
    return s.trimmed().isEmpty();
}

// The default label gives a text to an occurrence that is not listed, so the pointer is set on
// every path before it is converted.
QString linhaOcorrencia(TTipoOcorrencia o)
{
    const char* texto = nullptr;
    switch (o) {
    case toRemessaRegistrar: texto = "Registrar o título no banco"; break;
    case toRemessaBaixar: texto = "Baixar o título no banco"; break;
    case toRemessaDebitarEmConta: texto = "Debitar em conta"; break;
    case toRemessaConcederAbatimento: texto = "Conceder abatimento"; break;
    case toRemessaCancelarAbatimento: texto = "Cancelar abatimento"; break;
    case toRemessaConcederDesconto: texto = "Conceder desconto"; break;
    case toRemessaCancelarDesconto: texto = "Cancelar desconto"; break;
    case toRemessaAlterarVencimento: texto = "Alterar vencimento"; break;
    case toRemessaProtestar: texto = "Protestar o título"; break;
    case toRemessaCancelarInstrucaoProtesto: texto = "Cancelar instrução de protesto"; break;
    case toRemessaDispensarJuros: texto = "Dispensar juros"; break;
    case toRemessaAlterarNomeEnderecoSacado: texto = "Alterar nome e endereço do sacado"; break;
    case toRemessaOutrasOcorrencias: texto = "Outras ocorrências de remessa"; break;
    case toRetornoRegistroConfirmado: texto = "Registro do título foi confirmado"; break;
    case toRetornoRegistroRecusado: texto = "Registro do título foi recusado"; break;
    case toRetornoComandoRecusado: texto = "Comando recusado"; break;
    case toRetornoLiquidado: texto = "O título foi liquidado"; break;
    case toRetornoBaixado: texto = "O título foi baixado"; break;
    case toRetornoRecebimentoInstrucaoBaixar: texto = "Recebimento de instrução para baixar título"; break;
    case toRetornoBaixaOuLiquidacaoEstornada: texto = "Baixa / liquidação estornada"; break;
    case toRetornoTituloEmSer: texto = "Título em ser"; break;
    case toRetornoRecebimentoInstrucaoConcederAbatimento: texto = "Recebimento de instrução para conceder abatimento"; break;
    case toRetornoAbatimentoConcedido: texto = "Abatimento concedido"; break;
    case toRetornoRecebimentoInstrucaoCancelarAbatimento: texto = "Recebimento de instrução para cancelar abatimento"; break;
    case toRetornoAbatimentoCancelado: texto = "Abatimento cancelado"; break;
    case toRetornoRecebimentoInstrucaoConcederDesconto: texto = "Recebimento de instrução para conceder desconto"; break;
    case toRetornoDescontoConcedido: texto = "Desconto concedido"; break;
    case toRetornoRecebimentoInstrucaoCancelarDesconto: texto = "Recebimento de instrução para cancelar desconto"; break;
    case toRetornoDescontoCancelado: texto = "Desconto cancelado"; break;
    case toRetornoRecebimentoInstrucaoAlterarDados: texto = "Recebimento de instrução para alterar dados"; break;
    case toRetornoDadosAlterados: texto = "Dados alterados"; break;
    case toRetornoRecebimentoInstrucaoAlterarVencimento: texto = "Recebimento de instrução para alterar vencimento"; break;
    case toRetornoVencimentoAlterado: texto = "Vencimento alterado"; break;
    case toRetornoRecebimentoInstrucaoProtestar: texto = "Recebimento de instrução para protestar título"; break;
    case toRetornoProtestado: texto = "Título protestado"; break;
    case toRetornoRecebimentoInstrucaoSustarProtesto: texto = "Recebimento de instrução para sustar protesto"; break;
    case toRetornoProtestoSustado: texto = "Protesto sustado"; break;
    case toRetornoDebitoEmConta: texto = "Debitado em conta"; break;
    case toRetornoRecebimentoInstrucaoAlterarNomeSacado: texto = "Recebimento de instrução para alterar nome do sacado"; break;
    case toRetornoNomeSacadoAlterado: texto = "Nome do sacado alterado"; break;
    case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
        texto = "Recebimento instrução para alterar endereço do sacado";
        break;
    case toRetornoEnderecoSacadoAlterado: texto = "Endereço do sacado alterado"; break;
    case toRetornoEncaminhadoACartorio: texto = "Título encaminhado para cartório"; break;
    case toRetornoRetiradoDeCartorio: texto = "Título retirado do cartório"; break;
    case toRetornoRecebimentoInstrucaoDispensarJuros: texto = "Recebimento de instrucão para dispensar juros"; break;
    case toRetornoJurosDispensados: texto = "Juros dispensados"; break;
    case toRetornoManutencaoTituloVencido: texto = "Manutenção de título vencido"; break;
    case toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
        texto = "Recebimento de instrução para alterar tipo de cobrança";
        break;
    case toRetornoTipoCobrancaAlterado: texto = "Tipo de cobrança alterado"; break;
    case toRetornoDespesasProtesto: texto = "Despesas com protesto"; break;
    case toRetornoDespesasSustacaoProtesto: texto = "Despesas com sustação de protesto"; break;
    case toRetornoProtestoOuSustacaoEstornado: texto = "Protesto ou sustação estornado"; break;
    case toRetornoDebitoTarifas: texto = "Débito de tarifas"; break;
    case toRetornoOutrasOcorrencias: texto = "Outra ocorrência de retorno"; break;
    default: texto = "Outra ocorrência não identificada"; break;
    }
    // The texts are narrow literals with accented letters; reading them as UTF-8 keeps the accents
    // intact.
    return QStringLiteral("Tipo ocorrência  : ") + QString::fromUtf8(texto);
}

// Serves both beneficiary and payer, appending up to three lines: identity, address and bank
// account. The identity line always appears; the other two depend on there being data.
void blocoParte(QStringList& r, const TgbPessoa& p)
{
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        // The mask groups 11 digits as 3, 3, 3 and 2, so 12345678901 prints as 123.456.789-01.
        r << QStringLiteral(" Nome / CPF      : ") + p.Nome + QStringLiteral(" / ") +
                 FormatarMascara(QStringLiteral("!###\\.###\\.###\\-##;0; "), p.NumeroCPFCGC);
        break;
    case tiPessoaJuridica:
        // The mask groups 14 digits as 2, 3, 3, 4 and 2, with a slash before the group of four.
        r << QStringLiteral(" Nome / CNPJ     : ") + p.Nome + QStringLiteral(" / ") +
                 FormatarMascara(QStringLiteral("!##\\.###\\.###\\/####\\-##;0; "), p.NumeroCPFCGC);
        break;
    // Without a known type there is no mask to choose, so the number is printed as stored.
    default: r << QStringLiteral(" Nome / Inscrição: ") + p.Nome + QStringLiteral(" / ") + p.NumeroCPFCGC; break;
    }
    const TgbEndereco& e = p.Endereco();
    // Joining the parts tests them at once: one filled part is enough for the line, whose
    // separators are then printed around the empty parts as well.
    if (!vazio(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado() + e.CEP()))
        r << QStringLiteral(" Endereço        : ") + e.Rua + u' ' + e.Numero + u' ' + e.Complemento + QStringLiteral(" - ") +
                 e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ") + e.Estado() + QStringLiteral(" - ") +
                 FormatarMascara(QStringLiteral("#####\\-##;0; "), e.CEP());
    const TgbContaBancaria& c = p.ContaBancaria();
    // The bank code decides alone; an agency or account without it is not shown.
    if (!vazio(c.Banco.Codigo()))
        r << QStringLiteral(" Banco/Ag./Conta : ") + c.Banco.Codigo() + u'-' + c.Banco.Digito() + QStringLiteral(" - ") +
                 c.Banco.Nome() + QStringLiteral(" / ") + c.CodigoAgencia.trimmed() + QStringLiteral(" / ") +
                 c.NumeroConta.trimmed() + u'-' + c.DigitoConta.trimmed();
}

}  // namespace

// Returns the report as a list, a heading about the file followed by one block per title, and
// changes nothing in the collection. Optional fields are left out when blank, zero or unset, so
// blocks differ in length.
QStringList TgbCobranca::GerarRelatorio() const
{
    QStringList r;
    const QString igual(80, u'=');
    r << igual << QString();
    r << QStringLiteral("Nome do arquivo  : ") + NomeArquivo;
    r << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo);
    r << QStringLiteral("Data do arquivo  : ") + dataHora(DataArquivo);
    r << (LayoutArquivo == laCNAB240   ? QStringLiteral("Layout do arquivo: CNAB240")
          : LayoutArquivo == laCNAB400 ? QStringLiteral("Layout do arquivo: CNAB400")
                                       : QStringLiteral("Layout do arquivo: Outro"));
    switch (TipoMovimento) {
    case tmRemessa: r << QStringLiteral("Tipo de movimento: Remessa"); break;
    case tmRetorno: r << QStringLiteral("Tipo de movimento: Retorno"); break;
    case tmRemessaTeste: r << QStringLiteral("Tipo de movimento: Remessa - Teste"); break;
    case tmRetornoTeste: r << QStringLiteral("Tipo de movimento: Retorno - Teste"); break;
    default: r << QStringLiteral("Tipo de movimento: Outro"); break;
    }
    r << QString() << igual;

    for (int i = 0; i < Titulos.Count(); ++i) {
        const TgbTitulo& t = *Titulos[i];
        r << QString() << linhaOcorrencia(t.TipoOcorrencia);
        if (!vazio(t.MotivoRejeicaoComando))
            r << QStringLiteral("Motivo rejeição  : ") + t.MotivoRejeicaoComando;
        if (!vazio(t.SeuNumero))
            r << QStringLiteral("Seu número       : ") + t.SeuNumero;
        // The check digit is calculated at this moment rather than taken from the file, and is
        // added only when the beneficiary's account asks for it with the value 1.
        if (!vazio(t.NossoNumero))
            r << QStringLiteral("Nosso número     : ") + t.NossoNumero +
                     (t.Cedente().ContaBancaria().ImprimirDigitoBoleto == 1 ? u'-' + t.CalcularDigitoNossoNumero() : QString());
        if (!vazio(t.Carteira))
            r << QStringLiteral("Carteira         : ") + t.Carteira;
        if (!vazio(t.NumeroDocumento()))
            r << QStringLiteral("Número documento : ") + t.NumeroDocumento();
        if (t.DataDocumento() != 0)
            r << QStringLiteral("Data documento   : ") + data(t.DataDocumento());
        if (t.DataVencimento != 0)
            r << QStringLiteral("Data vencimento  : ") + data(t.DataVencimento);
        if (t.DataOcorrencia() != 0)
            r << QStringLiteral("Data ocorrência  : ") + data(t.DataOcorrencia());
        if (t.DataCredito != 0)
            r << QStringLiteral("Data crédito     : ") + data(t.DataCredito);
        // Printed even when zero, unlike the other amounts of the title.
        r << QStringLiteral("Valor documento  : ") + valor(t.ValorDocumento);
        if (t.ValorDespesaCobranca > 0)
            r << QStringLiteral("Despesa cobrança : ") + valor(t.ValorDespesaCobranca);
        if (t.DataAbatimento() != 0)
            r << QStringLiteral("Abatimento até   : ") + data(t.DataAbatimento());
        if (t.ValorAbatimento > 0)
            r << QStringLiteral("Valor abatimento : ") + valor(t.ValorAbatimento);
        // The date changes the meaning of the amount: with a date it is labelled as a discount per
        // day up to that date, without one as a single discount.
        if (t.ValorDesconto > 0) {
            if (t.DataDesconto() != 0)
                r << QStringLiteral("Desconto até     : ") + data(t.DataDesconto())
                  << QStringLiteral("Vr. desconto/dia : ") + valor(t.ValorDesconto);
            else
                r << QStringLiteral("Valor desconto   : ") + valor(t.ValorDesconto);
        }
        // Same choice as for the discount: a date makes it interest per day from then on, and its
        // absence a plain amount, which is the form given by the bank 104 return reader.
        if (t.ValorMoraJuros > 0) {
            if (t.DataMoraJuros() != 0)
                r << QStringLiteral("Juros a partir de: ") + data(t.DataMoraJuros())
                  << QStringLiteral("Valor juros/dia  : ") + valor(t.ValorMoraJuros);
            else
                r << QStringLiteral("Valor mora/juros : ") + valor(t.ValorMoraJuros);
        }
        if (t.ValorOutrosCreditos > 0)
            r << QStringLiteral("Outros acréscimos: ") + valor(t.ValorOutrosCreditos);
        if (t.ValorIOF > 0)
            r << QStringLiteral("Valor IOF        : ") + valor(t.ValorIOF);
        // Calculated, not read from the file, and shown only for a title with a credit date. A
        // document of 100.00 with a charge of 2.50, a discount of 5.00 and interest of 1.00 gives
        // 93.50. ValorOutrasDespesas appears in the report through this sum alone.
        if (t.DataCredito != 0)
            r << QStringLiteral("Valor do crédito : ") +
                     valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto + t.ValorMoraJuros +
                           t.ValorOutrosCreditos - t.ValorOutrasDespesas);
        if (t.DataProtesto() != 0)
            r << QStringLiteral("Protestar em     : ") + data(t.DataProtesto());
        if (t.DataBaixa() != 0)
            r << QStringLiteral("Baixar em        : ") + data(t.DataBaixa());
        r << QStringLiteral("CEDENTE");
        blocoParte(r, t.Cedente());
        // Either part is enough to print the line; the hyphen is there even when the digit is
        // blank.
        if (!vazio(t.Cedente().CodigoCedente + t.Cedente().DigitoCodigoCedente))
            r << QStringLiteral(" Código cedente  : ") + t.Cedente().CodigoCedente.trimmed() + u'-' +
                     t.Cedente().DigitoCodigoCedente.trimmed();
        r << QStringLiteral("SACADO");
        blocoParte(r, t.Sacado);
        // Instructions that are all blank count as none, so the heading does not appear without
        // text under it.
        if (!vazio(t.Instrucoes().join(QString()))) {
            r << QStringLiteral("<INSTRUÇÕES>     :");
            QString todas;
            // The instructions become one entry of the list, with a line break after each. A
            // caller must not take the number of entries for the number of printed lines.
            for (const QString& l : t.Instrucoes())
                todas += l + QStringLiteral("\r\n");
            r << todas;
        }
        r << QString() << QString(80, u'-');
    }
    return r;
}
