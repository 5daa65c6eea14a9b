#include "bankslips/slip_form_fill.h"

#include "bankslips/bank_rules.h"
#include "bankslips/check_digits.h"

#include <QDate>
#include <QLocale>

namespace {

const QLocale& localeBr()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

QString maiusculas(const QString& s)
{
    return localeBr().toUpper(s);
}
QString data(TDateTime d)
{
    return DateFromDayNumber(d).toString(QStringLiteral("dd/MM/yyyy"));
}
QString valor(TCurrency v)
{
    return localeBr().toString(CurrencyToDouble(v), 'f', 2);
}
QString valorReais(TCurrency v)
{
    return QStringLiteral("R$ ") + valor(v);
}

const QString kMascaraCpf = QStringLiteral("!000\\.000\\.000\\-00;0; ");
const QString kMascaraCnpj = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; ");

QString documento(const TgbPessoa& p)
{
    switch (p.TipoInscricao) {
    case tiPessoaFisica: return QStringLiteral("CPF: ") + FormatarMascara(kMascaraCpf, p.NumeroCPFCGC);
    case tiPessoaJuridica: return QStringLiteral("CNPJ: ") + FormatarMascara(kMascaraCnpj, p.NumeroCPFCGC);
    default: return p.NumeroCPFCGC;
    }
}

bool em(const QString& codigo, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

class Preenchimento {
public:
    Preenchimento(TgbTitulo& t, SlipForm& f)
        : t_(t),
          f_(f),
          kind_(f.Kind()),
          conta_(t.Cedente().ContaBancaria()),
          banco_(conta_.Banco.Codigo()),
          corresp_(conta_.BancoCorrespondente)
    {
    }

    QStringList Executar();

private:
    SlipItem& item(const QString& base, SlipSection s) { return f_.Item(base + SufixoSecao(s)); }
    void texto(const QString& base, SlipSection s, const QString& v) { item(base, s).text = v; }
    bool semRegistro() const { return kind_ == SlipFormKind::TBoletoSemRegistro; }

    void prepararTextos();
    void prepararInstrucoes();
    void cabecalho(SlipSection s);
    void nomeBanco(SlipSection s);
    void localPagamento(SlipSection s);
    void nomeCedente(SlipSection s);
    void enderecoCedente(SlipSection s);
    void grade(SlipSection s);
    void avalista(SlipSection s);
    void entrega();

    TgbTitulo& t_;
    SlipForm& f_;
    SlipFormKind kind_;
    const TgbContaBancaria& conta_;
    QString banco_;
    QString corresp_;
    QString agenciaCodigo_, nossoNumero_, carteira_, especie_, usoBanco_, cip_;
    QStringList instrucoes_;
    QString linhaDigitavel_;
    QImage barras_;
    QString nomeBanco_;
};

void Preenchimento::prepararTextos()
{
    // The our number is checked before anything of the form changes.
    const QString nn = t_.NossoNumero;
    bool ok = false;
    const double numero = localeBr().toDouble(nn.trimmed(), &ok);
    if (nn.trimmed().isEmpty() || (ok && numero == 0))
        throw EBoleto(QStringLiteral("Nosso Número em branco ou Inválido (") + nn + QStringLiteral(")!"));
    if (!ok)
        throw EBoletoConversao(QStringLiteral("'%1' não é um número válido").arg(nn));

    agenciaCodigo_ = (banco_ == QLatin1String("399") && kind_ != SlipFormKind::TBoleto104 && kind_ != SlipFormKind::TBoleto021)
                         ? t_.Cedente().CodigoCedente
                         : conta_.CodigoAgencia + u'/' + t_.Cedente().CodigoCedente;
    if (semRegistro())
        nossoNumero_ = nn;
    else
        nossoNumero_ = conta_.ImprimirDigitoBoleto == 1 ? nn + u'-' + t_.DigitoNossoNumero() : nn;
    carteira_ = t_.Carteira;
    cip_ = conta_.CIP;
    // The bank's own print forms, when its class has them.
    const std::optional<TgbBancoClasse> classe = EncontrarClasseBanco(CodigoBancoTitulo(t_));
    if (classe && classe->FormatarBoleto)
        classe->FormatarBoleto(t_, agenciaCodigo_, nossoNumero_, carteira_, especie_, usoBanco_);
    nomeBanco_ = conta_.Banco.Nome();
}

void Preenchimento::prepararInstrucoes()
{
    if (kind_ == SlipFormKind::TBoleto && banco_ == QLatin1String("329"))
        instrucoes_ << t_.Instrucoes();
    if (t_.GeraObsevacaoPadraoVariaveis() == 1) {
        if (t_.DataProtesto() != 0)
            instrucoes_ << QStringLiteral("Protestar em ") + data(t_.DataProtesto());
        if (t_.ValorAbatimento != 0)
            instrucoes_ << QStringLiteral("Conceder abatimento de ") + valorReais(t_.ValorAbatimento) +
                               QStringLiteral(" para pagamento até ") +
                               data(t_.DataAbatimento() != 0 ? t_.DataAbatimento() : t_.DataVencimento);
        if (t_.ValorDesconto != 0) {
            if (t_.DataDesconto() != 0)
                instrucoes_ << QStringLiteral("Conceder desconto de ") + valorReais(t_.ValorDesconto) +
                                   (semRegistro() ? QStringLiteral("para pagamento até ")
                                                  : QStringLiteral(" para pagamento até ")) +
                                   data(t_.DataDesconto());
            else
                instrucoes_ << QStringLiteral("Conceder desconto de ") + valorReais(t_.ValorDesconto);
        }
        if (t_.ValorMoraJuros != 0) {
            if (t_.DataMoraJuros() != 0)
                instrucoes_ << QStringLiteral("Cobrar juros de ") + valorReais(t_.ValorMoraJuros) +
                                   QStringLiteral(" por dia de atraso para pagamento a partir de ") + data(t_.DataMoraJuros());
            else
                instrucoes_ << QStringLiteral("Cobrar juros de ") + valorReais(t_.ValorMoraJuros) +
                                   QStringLiteral(" por dia de atraso");
        }
    }
    if (!(kind_ == SlipFormKind::TBoleto && banco_ == QLatin1String("329")))
        instrucoes_ << t_.Instrucoes();
    if (corresp_ == QLatin1String("320") && kind_ != SlipFormKind::TBoleto021) {
        const TgbEndereco& e = t_.Cedente().Endereco();
        const QString endereco = e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP() + u' ' + e.Bairro +
                                 u' ' + e.Cidade + u' ' + e.Estado();
        if (semRegistro()) {
            instrucoes_ << t_.Cedente().RazaoSocial + QStringLiteral("CNPJ: ") + t_.Cedente().NumeroCPFCGC << endereco;
        } else {
            instrucoes_ << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + t_.Cedente().RazaoSocial
                        << t_.Cedente().RazaoSocial + QStringLiteral(" CNPJ: ") + t_.Cedente().NumeroCPFCGC << endereco;
        }
    }
}

void Preenchimento::nomeBanco(SlipSection s)
{
    if (kind_ == SlipFormKind::TBoleto021)
        return;  // logo only, no name label
    SlipItem& nome = item(QStringLiteral("txtNomeBanco"), s);
    nome.text = nomeBanco_;
    if (kind_ == SlipFormKind::TBoleto104) {
        nome.text.clear();
        return;
    }
    if (kind_ == SlipFormKind::TBoletoSemRegistro)
        return;  // HSBC and Real logos with the bank's name
    for (const QString& codigo : BancosComLogo()) {
        const QString n = NomeLogoBanco(codigo, s);
        if (!n.isEmpty())
            f_.Item(n).picture = QImage();
    }
    const QString meu = NomeLogoBanco(banco_, s);
    if (!meu.isEmpty())
        f_.Item(meu).picture = LogoBanco(banco_);
    if (em(banco_, {"399", "356"})) {
        nome.rect = QRect(0, 22, 136, 10);
        nome.fontPt = 7;
    } else if (em(banco_, {"748", "341", "653", "033", "246", "756", "212"})) {
        nome.text.clear();
    } else if (em(banco_, {"707", "224", "643", "329", "604", "457"})) {
        if (s == SlipSection::Entrega || s == SlipSection::Recibo) {
            nome.text.clear();
        } else {
            nome.rect = QRect(0, 22, 136, 10);
            nome.fontPt = 7;
        }
    } else {
        nome.fontPt = banco_ == QLatin1String("004") ? 8 : 10;
    }
}

void Preenchimento::localPagamento(SlipSection s)
{
    const bool grid = s != SlipSection::Entrega;
    SlipItem& heading = item(QStringLiteral("lblLocalPagamento"), s);
    SlipItem& local = item(QStringLiteral("txtLocalPagamento"), s);
    switch (kind_) {
    case SlipFormKind::TBoleto104:
        heading.text = QStringLiteral("Local de Pagamento");
        local.text = maiusculas(t_.LocalPagamento());
        return;
    case SlipFormKind::TBoleto021:
        local.text = maiusculas(t_.LocalPagamento());
        if (grid)
            local.fontPt = 8;
        return;
    case SlipFormKind::TBoletoSemRegistro:
        heading.text = QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
        local.text = maiusculas(t_.LocalPagamento());
        return;
    case SlipFormKind::TBoleto: break;
    }
    if (banco_ == QLatin1String("341"))
        heading.text = QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
    else if (banco_ == QLatin1String("399"))
        heading.text = QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    else if (banco_ == QLatin1String("409"))
        heading.text = QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
    else if (em(banco_, {"001", "329"}) || (banco_ == QLatin1String("237") && em(corresp_, {"229", "707"})))
        heading.text = QStringLiteral("Local de Pagamento");
    else {
        // The bank's name, also where the name label gave way to the logo.
        const QString rotulo = item(QStringLiteral("txtNomeBanco"), s).text;
        heading.text = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") +
                       (rotulo.isEmpty() ? nomeBanco_.trimmed() : rotulo) + u')';
    }
    local.text = banco_ == QLatin1String("409") ? t_.LocalPagamento() : maiusculas(t_.LocalPagamento());
    if (grid)
        local.fontPt = banco_ == QLatin1String("001") ? 7 : 8;
}

void Preenchimento::cabecalho(SlipSection s)
{
    nomeBanco(s);
    QString codigo = conta_.Banco.Codigo() + u'-' + conta_.Banco.Digito();
    if (kind_ == SlipFormKind::TBoleto) {
        if (banco_ == QLatin1String("237") && corresp_ == QLatin1String("229"))
            codigo = QStringLiteral("237-2");
        else if (banco_ == QLatin1String("237") && corresp_ == QLatin1String("707"))
            codigo = QStringLiteral("237-4");
        else if (banco_ == QLatin1String("748"))
            codigo = QStringLiteral("748-X");
        else if (banco_ == QLatin1String("329"))
            codigo = QStringLiteral("329-8");
    }
    texto(QStringLiteral("txtCodigoBanco"), s, codigo);
    localPagamento(s);
}

void Preenchimento::nomeCedente(SlipSection s)
{
    const QString nome = maiusculas(t_.Cedente().Nome);
    QString v = nome;
    const bool grid = s != SlipSection::Entrega;
    if (corresp_ == QLatin1String("707")) {
        v = nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
    } else if (semRegistro()) {
        if (grid && !t_.Cedente().NumeroCPFCGC.isEmpty())
            v = nome + QStringLiteral("CNPJ: ") + t_.Cedente().NumeroCPFCGC;
    } else if (corresp_ == QLatin1String("637") && grid && !t_.Cedente().NumeroCPFCGC.isEmpty()) {
        const bool regraCompleta = kind_ == SlipFormKind::TBoleto || kind_ == SlipFormKind::TBoleto104 ||
                                   (kind_ == SlipFormKind::TBoleto021 && s == SlipSection::Registro);
        if (regraCompleta)
            v = nome + QStringLiteral("      CNPJ: ") + t_.Cedente().NumeroCPFCGC;
    }
    if (kind_ == SlipFormKind::TBoleto021 && s != SlipSection::Registro)
        v = nome;
    texto(QStringLiteral("txtNomeCedente"), s, v);
}

void Preenchimento::enderecoCedente(SlipSection s)
{
    if (semRegistro()) {
        if (s == SlipSection::Recibo) {
            f_.Item(QStringLiteral("txtCedenteRuaNumeroComplementoBairro")).text = t_.Cedente().Endereco().Rua;
            f_.Item(QStringLiteral("txtCedenteCEPEstado")).text = t_.Cedente().Endereco().Complemento;
        }
        return;
    }
    struct Posicoes {
        int nomeTop, nomeLeft, enderecoTop, headingTop, semNomeTop, semHeadingTop;
    };
    const Posicoes p = s == SlipSection::Recibo     ? Posicoes{61, 48, 74, 63, 71, 61}
                       : s == SlipSection::Registro ? Posicoes{59, 48, 72, 61, 68, 59}
                                                    : Posicoes{63, 48, 76, 65, 72, 61};
    SlipItem& nome = item(QStringLiteral("txtNomeCedente"), s);
    SlipItem& endereco = item(QStringLiteral("txtEnderecoCedente"), s);
    SlipItem& heading = item(QStringLiteral("lblCedente"), s);
    const bool comEndereco =
        !t_.Cedente().EnderecoCedente.isEmpty() && !(kind_ == SlipFormKind::TBoleto021 && s == SlipSection::Compensacao);
    if (comEndereco) {
        endereco.text = t_.Cedente().EnderecoCedente;
        endereco.visible = true;
        nome.rect.moveTo(p.nomeLeft, p.nomeTop);
        endereco.rect.moveTop(p.enderecoTop);
        heading.rect.moveTop(p.headingTop);
    } else {
        endereco.text.clear();
        endereco.visible = false;
        nome.rect.moveTo(8, p.semNomeTop);
        heading.rect.moveTop(p.semHeadingTop);
    }
}

void Preenchimento::avalista(SlipSection s)
{
    const TgbPessoa& a = t_.SacadoAvalista();
    if (!a.Nome.isEmpty()) {
        texto(QStringLiteral("txtSacadoAvalistaNome"), s, maiusculas(a.Nome));
        texto(QStringLiteral("txtSacadoAvalistaCPFCGC"), s, documento(a));
    } else {
        texto(QStringLiteral("lblSacadoAvalista"), s, QString());
        texto(QStringLiteral("txtSacadoAvalistaNome"), s, QString());
        texto(QStringLiteral("txtSacadoAvalistaCPFCGC"), s, QString());
    }
}

void Preenchimento::grade(SlipSection s)
{
    cabecalho(s);
    nomeCedente(s);
    enderecoCedente(s);
    const bool b399 = banco_ == QLatin1String("399");
    const bool geral = kind_ == SlipFormKind::TBoleto;
    texto(QStringLiteral("txtDataVencimento"), s, data(t_.DataVencimento));
    texto(QStringLiteral("txtAgenciaCodigoCedente"), s, agenciaCodigo_);
    texto(QStringLiteral("txtDataDocumento"), s, data(t_.DataDocumento()));
    texto(QStringLiteral("txtNumeroDocumento"), s, t_.NumeroDocumento());
    texto(QStringLiteral("txtEspecieDocumento"), s,
          semRegistro() ? QString() : (geral && b399 ? QStringLiteral("PD") : especie_));
    texto(QStringLiteral("txtAceite"), s,
          semRegistro() ? QString() : (t_.AceiteDocumento() == adSim ? QStringLiteral("S") : QStringLiteral("N")));
    texto(QStringLiteral("txtDataProcessamento"), s,
          semRegistro() ? QString() : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    texto(QStringLiteral("txtNossoNumero"), s, nossoNumero_);
    texto(QStringLiteral("txtUsoBanco"), s, usoBanco_);
    if (kind_ == SlipFormKind::TBoleto || kind_ == SlipFormKind::TBoleto021) {
        const QString cip = s == SlipSection::Recibo     ? QStringLiteral("txtCIP")
                            : s == SlipSection::Registro ? QStringLiteral("txtCip2")
                                                         : QStringLiteral("txtCIP3");
        f_.Item(cip).text = cip_;
    }
    texto(QStringLiteral("txtCarteira"), s,
          geral && banco_ == QLatin1String("033") && carteira_ == QLatin1String("101") ? QStringLiteral("RCR") : carteira_);
    texto(QStringLiteral("txtEspecieMoeda"), s, b399 && (geral || semRegistro()) ? QStringLiteral("REAL") : QStringLiteral("R$"));
    texto(QStringLiteral("txtQuantidadeMoeda"), s, QString());
    texto(QStringLiteral("txtValorMoeda"), s, QString());
    if (semRegistro())
        texto(QStringLiteral("txtParcela"), s, t_.Parcela());
    // Instruction heading.
    if (kind_ == SlipFormKind::TBoleto104) {
        const bool avalista = conta_.BoletoResponsabilidade == QLatin1String("S");
        texto(QStringLiteral("lblInstrucoes"), s,
              avalista
                  ? (s == SlipSection::Registro ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                                : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"))
                  : QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)"));
    } else {
        texto(QStringLiteral("lblInstrucoes"), s,
              conta_.BoletoResponsabilidade == QLatin1String("S")
                  ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade "
                                   "do Sacador/Avalista.)")
                  : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade "
                                   "do beneficiário.)"));
    }
    item(QStringLiteral("txtInstrucoes"), s).lines = instrucoes_;
    texto(QStringLiteral("txtCodigoBaixa"), s, semRegistro() ? QString() : nossoNumero_);
    // Values column.
    auto positivo = [](TCurrency v) { return v > 0 ? valor(v) : QString(); };
    texto(QStringLiteral("txtValorDocumento"), s, valor(t_.ValorDocumento));
    if (geral && banco_ == QLatin1String("341") && t_.CobrancaRegistrada() == 0) {
        texto(QStringLiteral("txtValorDescontoAbatimento"), s, QString());
        texto(QStringLiteral("txtValorMoraMultaB"), s, QString());
        texto(QStringLiteral("txtValorCobrado"), s, QString());
        texto(QStringLiteral("txtCarteira"), s, QString());
        texto(QStringLiteral("lblOutrasDeducoes"), s, QString());
        texto(QStringLiteral("lblOutrosAcrescimos"), s, QString());
    } else {
        texto(QStringLiteral("txtValorDescontoAbatimento"), s, positivo(t_.DescontoAbatimento()));
        texto(QStringLiteral("txtValorMoraMultaB"), s, positivo(t_.ValorOutrosCreditos));
        texto(QStringLiteral("txtValorCobrado"), s, positivo(t_.ValorCobrado()));
    }
    texto(QStringLiteral("txtValorDescontoAbatimentoB"), s, QString());
    texto(QStringLiteral("txtValorMoraMulta"), s, QString());
    // Payer.
    texto(QStringLiteral("txtSacadoCPFCGC"), s, documento(t_.Sacado));
    const TgbEndereco& e = t_.Sacado.Endereco();
    texto(QStringLiteral("txtSacadoNome"), s, maiusculas(t_.Sacado.Nome));
    texto(QStringLiteral("txtSacadoRuaNumeroComplemento"), s,
          maiusculas(e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento));
    texto(QStringLiteral("txtSacadoCEPBairroCidadeEstado"), s,
          maiusculas(FormatarMascara(QStringLiteral("00000-000;0; "), e.CEP()) + QStringLiteral("    ") + e.Bairro +
                     QStringLiteral("    ") + e.Cidade + QStringLiteral("    ") + e.Estado()));
    if (s != SlipSection::Registro)
        avalista(s);
    if (kind_ == SlipFormKind::TBoleto021) {
        const QString nome =
            s == SlipSection::Recibo ? QStringLiteral("txtChaveASBACE1") : QStringLiteral("txtChaveASBACE") + SufixoSecao(s);
        f_.Item(nome).text = QStringLiteral("CHAVE ASBACE: ") + t_.ChaveASBACE();
    }
}

void Preenchimento::entrega()
{
    SlipBand& band = f_.Band(QStringLiteral("QRBandComprovanteEntrega"));
    band.enabled = t_.ImprimeComprovanteEntrega() == aSim;
    if (!band.enabled)
        return;
    const SlipSection s = SlipSection::Entrega;
    cabecalho(s);
    QString nome = maiusculas(t_.Cedente().Nome);
    if (corresp_ == QLatin1String("707") && kind_ != SlipFormKind::TBoleto021)
        nome += QStringLiteral(" / BANCO DAYCOVAL S.A");
    f_.Item(QStringLiteral("txtNomeCedenteEntrega")).text = nome;
    f_.Item(QStringLiteral("txtDataVencimentoEntrega")).text = data(t_.DataVencimento);
    f_.Item(QStringLiteral("txtAgenciaCodigoCedenteEntrega")).text = agenciaCodigo_;
    f_.Item(QStringLiteral("txtNumeroDocumentoEntrega")).text = t_.NumeroDocumento();
    f_.Item(QStringLiteral("txtDataProcessamentoEntrega")).text = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    f_.Item(QStringLiteral("txtNossoNumeroEntrega")).text = nossoNumero_;
    f_.Item(QStringLiteral("txtEspecieMoedaEntrega")).text =
        banco_ == QLatin1String("399") && (kind_ == SlipFormKind::TBoleto || semRegistro()) ? QStringLiteral("REAL")
                                                                                            : QStringLiteral("R$");
    f_.Item(QStringLiteral("txtValorDocumentoEntrega")).text = valor(t_.ValorDocumento);
    f_.Item(QStringLiteral("txtSacadoNomeEntrega")).text = maiusculas(t_.Sacado.Nome);
}

QStringList Preenchimento::Executar()
{
    prepararTextos();
    prepararInstrucoes();
    // One bar code for the whole slip: the digitable lines, the bars and the ASBACE key all come
    // from it, so every section shows the same key.
    {
        const std::unique_ptr<TgbCobCodBar> codigo = t_.CodigoBarra();
        linhaDigitavel_ = codigo->LinhaDigitavel();
        barras_ = codigo->Imagem();
    }
    const QString nomeSacado = t_.Sacado.Nome;
    f_.ReportTitle = semRegistro() ? QStringLiteral("Cobrança - ") + t_.NumeroDocumento() + QStringLiteral(" - ") + nomeBanco_ +
                                         QStringLiteral(" - Sacado: ") + nomeSacado
                                   : QStringLiteral(" Cobrança - ") + t_.NumeroDocumento() + QStringLiteral("  ") + nomeBanco_ +
                                         QStringLiteral(" - Sacado: ") + nomeSacado;
    entrega();

    grade(SlipSection::Recibo);
    if (kind_ == SlipFormKind::TBoleto104) {
        f_.Item(QStringLiteral("txtLinhaDigitavel4")).text = linhaDigitavel_;
    } else if (kind_ != SlipFormKind::TBoletoSemRegistro) {
        SlipItem& linha = f_.Item(QStringLiteral("txtLinhaDigitavel"));
        SlipItem& pequeno = f_.Item(QStringLiteral("lblReciboPagador"));
        SlipItem& recibo = f_.Item(QStringLiteral("lblReciboSacado"));
        const bool mostra = t_.Cedente().LinhaDigitavelRecibPagador == QLatin1String("1");
        linha.text = mostra ? linhaDigitavel_ : QString();
        linha.visible = mostra;
        pequeno.text = mostra ? QStringLiteral("Recibo Pagador") : QString();
        pequeno.visible = mostra;
        recibo.visible = !mostra;
    }

    SlipBand& registro = f_.Band(QStringLiteral("QRFichaRegistro"));
    registro.enabled = t_.ImprimeFichaRegistro() == tSim;
    if (registro.enabled)
        grade(SlipSection::Registro);

    grade(SlipSection::Compensacao);
    f_.Item(QStringLiteral("txtLinhaDigitavel3")).text = linhaDigitavel_;
    f_.Item(QStringLiteral("imgCodigoBarras3")).picture = barras_;
    return instrucoes_;
}

}  // namespace

SlipFormKind FormularioDoTitulo(const TgbTitulo& ATitulo)
{
    const QString banco = ATitulo.Cedente().ContaBancaria().Banco.Codigo();
    if (banco == QLatin1String("399") && ATitulo.CobrancaRegistrada() == 0)
        return SlipFormKind::TBoletoSemRegistro;
    if (banco == QLatin1String("104"))
        return SlipFormKind::TBoleto104;
    if (banco == QLatin1String("021"))
        return SlipFormKind::TBoleto021;
    return SlipFormKind::TBoleto;
}

QStringList PreencherBoleto(TgbTitulo& ATitulo, SlipForm& AForm)
{
    return Preenchimento(ATitulo, AForm).Executar();
}
