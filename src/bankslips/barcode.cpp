#include "bankslips/barcode.h"

#include "bankslips/bank_rules.h"

#include <QPainter>

namespace {

const char* const kPadraoDigito[10] = {"00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010"};

constexpr TCurrency kMaximoCentavos = 9999999999LL;  // ten digits of the bar code's amount field

QString CampoComDigito(const QString& campo)
{
    return campo + Modulo10(campo);
}

// Amount in whole cents, halves away from zero.
TCurrency Centavos(TCurrency valor)
{
    return valor >= 0 ? (valor + 50) / 100 : -((-valor + 50) / 100);
}

QString DataTexto(TDateTime dia)
{
    return DateFromDayNumber(dia).toString(QStringLiteral("dd/MM/yyyy"));
}

bool SoDigitos(const QString& texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

QString TgbCobCodBar::LinhaDigitavel() const
{
    const QString& c = Codigo;
    const QString campo1 = CampoComDigito(c.mid(0, 4) + c.mid(19, 5));
    const QString campo2 = CampoComDigito(c.mid(24, 10));
    const QString campo3 = CampoComDigito(c.mid(34, 10));
    QString linha;
    linha.reserve(54);
    linha += campo1.left(5) + u'.' + campo1.mid(5) + u' ';
    linha += campo2.left(5) + u'.' + campo2.mid(5) + u' ';
    linha += campo3.left(5) + u'.' + campo3.mid(5) + u' ';
    linha += c.mid(4, 1) + u' ' + c.mid(5, 14);
    return linha;
}

QString TgbCobCodBar::GetPadraoBarras() const
{
    if (!SoDigitos(Codigo))
        return QStringLiteral("Erro");
    QString digitos = Codigo;
    if (digitos.size() % 2 != 0)
        digitos.prepend(u'0');
    QString padrao;
    padrao.reserve(digitos.size() * 5 + 7);
    padrao += QLatin1String("0000");
    for (qsizetype i = 0; i + 1 < digitos.size(); i += 2) {
        const char* barras = kPadraoDigito[digitos.at(i).unicode() - u'0'];
        const char* espacos = kPadraoDigito[digitos.at(i + 1).unicode() - u'0'];
        for (int k = 0; k < 5; ++k) {
            padrao += QLatin1Char(barras[k]);
            padrao += QLatin1Char(espacos[k]);
        }
    }
    padrao += QLatin1String("100");
    return padrao;
}

QImage TgbCobCodBar::Imagem() const
{
    constexpr int kAltura = 50;
    const QString padrao = GetPadraoBarras();
    if (padrao == QLatin1String("Erro")) {
        // An image without width: there is nothing to draw the text on.
        return QImage(0, kAltura, QImage::Format_RGB32);
    }
    int largura = 0;
    for (QChar e : padrao)
        largura += e == u'1' ? 3 : 1;
    QImage imagem(largura, kAltura, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    int x = 0;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const int w = padrao.at(i) == u'1' ? 3 : 1;
        if (i % 2 == 0)
            painter.fillRect(x, 0, w, kAltura, Qt::black);
        x += w;
    }
    return imagem;
}

QString TgbTitulo::CalcularDigitoNossoNumero() const
{
    const QString codigo = CodigoBancoTitulo(*this);
    const TgbBancoClasse classe = ClasseBancoOuFalha(codigo, QStringLiteral("Os boletos para o banco %s não estão disponíveis"));
    if (!classe.CalcularDigitoNossoNumero)
        FalhaOperacaoBanco(codigo, QStringLiteral("O cálculo do dígito do nosso número para o banco %s não está disponível"));
    return classe.CalcularDigitoNossoNumero(*this);
}

std::unique_ptr<TgbCobCodBar> TgbTitulo::CodigoBarra()
{
    const QString banco = CodigoBancoTitulo(*this);
    const TgbBancoClasse classe = ClasseBancoOuFalha(banco, QStringLiteral("Os boletos para o banco %s não estão disponíveis"));
    if (!classe.GetCampoLivreCodigoBarra)
        FalhaOperacaoBanco(banco, QStringLiteral("A geração de código de barras para títulos do banco %s não está disponível"));

    if (DataVencimento == 0)
        throw EBoleto(
            QStringLiteral("O título %1 não tem data de vencimento: o código de barras não pode ser gerado").arg(NossoNumero));
    const long long fator = FatorVencimento(DataVencimento);
    if (fator < 1)
        throw EBoleto(QStringLiteral("A data de vencimento %1 do título %2 é anterior a 08/10/1997 e não "
                                     "pode ser representada no código de barras")
                          .arg(DataTexto(DataVencimento), NossoNumero));
    if (ValorDocumento < 0)
        throw EBoleto(QStringLiteral("O valor do documento do título %1 é negativo e não pode ser "
                                     "representado no código de barras")
                          .arg(NossoNumero));
    const TCurrency centavos = Centavos(ValorDocumento);
    if (centavos > kMaximoCentavos)
        throw EBoleto(QStringLiteral("O valor do documento do título %1 excede 99.999.999,99, o maior valor "
                                     "do código de barras")
                          .arg(NossoNumero));

    const QString campoLivre = classe.GetCampoLivreCodigoBarra(*this);
    if (campoLivre.size() != 25 || !SoDigitos(campoLivre))
        throw EBoleto(QStringLiteral("O campo livre do código de barras do banco %1 para o título %2 não tem "
                                     "25 dígitos: \"%3\"")
                          .arg(banco, NossoNumero, campoLivre));

    const QString codigo43 = banco + u'9' + CampoNum(QString::number(fator), 4) +
                             QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0')) + campoLivre;
    ChaveASBACE() = ContaCedente(*this).Banco.Codigo() == QLatin1String("021") ? campoLivre : QString();

    QString digito = Modulo11(codigo43, 9, false);
    if (digito == QLatin1String("0"))
        digito = QStringLiteral("1");

    auto codigoBarra = std::make_unique<TgbCobCodBar>();
    codigoBarra->Codigo = codigo43.left(4) + digito + codigo43.mid(4);
    return codigoBarra;
}
