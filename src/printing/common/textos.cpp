#include "printing/common/textos.h"

#include "frame/u_tavro.h"
#include "printing/common/campos.h"
#include "platform/db/dataset.h"

#include <QRegularExpression>

namespace tavro::printing {

QString FormataNumeroFiscal(const QString& n, bool juridica)
{
    if (juridica)
        return n.mid(0, 2) + '.' + n.mid(2, 3) + '.' + n.mid(5, 3) + '/' + n.mid(8, 4) + '-' + n.mid(12, 2);
    return n.mid(0, 3) + '.' + n.mid(3, 3) + '.' + n.mid(6, 3) + '-' + n.mid(9, 2);
}

QString NumeroFiscalCliente(const TDataSet& nota, bool exentoZerado)
{
    const QString tipo = Texto(nota, "TIPO_PESSOA");
    if (exentoZerado && tipo == QLatin1String("E"))
        return QStringLiteral("00.000.000/0000-00");
    return FormataNumeroFiscal(Texto(nota, "CGC_CLIENTE"), tipo == QLatin1String("J"));
}

QString DocumentoTransportadora(const TDataSet& ds)
{
    QString documento = Texto(ds, "CGC_TRANSPORTADORA");
    if (documento == QLatin1String(".") || !documento.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return documento;
    return FormataCNPJ(documento);
}

QString InscricaoCliente(const TDataSet& nota)
{
    if (Texto(nota, "TIPO_PESSOA") == QLatin1String("E"))
        return QStringLiteral("ISENTO");
    return Texto(nota, "INSCRICAO_ESTADUAL_CLIENTE");
}

QString CodigoOperacao(const TDataSet& nota)
{
    const QString codigo = Texto(nota, "CODIGO_NATUREZA_OPERACAO").trimmed();
    return codigo.left(1) + QLatin1Char('.') + codigo.mid(1, 15);
}

QStringList Pedacos(const QString& texto, int tamanho, int maximo)
{
    QStringList pedacos;
    for (int inicio = 0; inicio < texto.size() && (maximo == 0 || inicio / tamanho < maximo); inicio += tamanho) {
        const QString pedaco = texto.mid(inicio, tamanho);
        if (!pedaco.isEmpty())
            pedacos << pedaco;
    }
    return pedacos;
}

QStringList QuebraTexto(const QString& texto, int largura)
{
    QStringList linhas;
    QString atual;
    const QStringList palavras = QString(texto).replace(QLatin1Char('\t'), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString palavra : palavras) {
        while (palavra.size() > largura) {
            if (!atual.isEmpty()) {
                linhas << atual;
                atual.clear();
            }
            linhas << palavra.left(largura);
            palavra = palavra.mid(largura);
        }
        if (palavra.isEmpty())
            continue;
        if (atual.isEmpty())
            atual = palavra;
        else if (atual.size() + 1 + palavra.size() <= largura)
            atual += QLatin1Char(' ') + palavra;
        else {
            linhas << atual;
            atual = palavra;
        }
    }
    if (!atual.isEmpty())
        linhas << atual;
    return linhas;
}

double SeisDigitos(double numero)
{
    const qint64 n = qint64(numero);
    return n > 999999 && n % 1000000 == 0 ? numero + 1 : numero;
}

QString SeisUltimos(double numero)
{
    const QString texto = QString::number(qint64(numero));
    return texto.size() > 6 ? texto.right(6) : texto;
}

QString MensagemLimite()
{
    return QStringLiteral("A nota possui mais itens que o permitido!");
}

QString LinhaProdutor(double empresa, const QString& razaoSocial, const QString& sif, const QString& nome9)
{
    if (sif.isEmpty())
        return QString();
    QString produtor = razaoSocial;
    if (empresa == 2)
        produtor = QStringLiteral("FRIGORIFICO ORVELAN S/A");
    else if (empresa == 6)
        produtor = QStringLiteral("IND. COM. ALIM. VELSORA LTDA");
    else if (empresa == 9 && !nome9.isEmpty())
        produtor = nome9;
    return QStringLiteral("MERCADORIA PRODUZIDA POR ") + produtor + QStringLiteral(" SIF ") + sif;
}

QString RotuloFolha(int folha, int folhas, bool continua)
{
    return QStringLiteral("Folha ") + Mascara("00", folha) + QStringLiteral(" / ") + Mascara("00", folhas) +
           (continua ? QStringLiteral(" - Continua...") : QString());
}

}  // namespace tavro::printing
