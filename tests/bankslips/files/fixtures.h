#pragma once
// Titles, collections and return-file lines for the file tests.

#include "bankslips/cnab.h"
#include "bankslips/model.h"
#include "bankslips/files/titulo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace filetest {

inline void adicionarTitulos(TgbCobranca& c, const QString& banco, int quantos)
{
    c.DataArquivo = DayNumberFromDateTime(QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9)));
    c.NumeroArquivo = 7;
    for (int i = 0; i < quantos; ++i) {
        TgbTitulo t;
        preencherTitulo(t, banco, i + 1);
        c.Titulos.Add(t);
    }
}

// A record of blanks with fields placed by 1-based position.
class Linha {
public:
    explicit Linha(int tamanho) : m_texto(tamanho, u' ') {}
    Linha& em(int posicao, const QString& valor)
    {
        m_texto.replace(posicao - 1, valor.size(), valor);
        return *this;
    }
    QString texto() const { return m_texto; }
    operator QString() const { return m_texto; }

private:
    QString m_texto;
};

// A return header of the 400-character layout of `banco`.
inline QString header400(const QString& banco, const QString& data = QStringLiteral("161226"))
{
    return Linha(400)
        .em(1, QStringLiteral("02RETORNO01COBRANCA"))
        .em(47, QStringLiteral("FRIGORIFICO TAVRO LTDA"))
        .em(77, banco)
        .em(95, data)
        .em(109, QStringLiteral("00042"))
        .em(390, QStringLiteral("00043"));
}

// The trailer of a 400-character return that counts `registros` records (itself included).
inline QString trailer400(int registros)
{
    return Linha(400).em(1, QStringLiteral("9")).em(395, QStringLiteral("%1").arg(registros, 6, 10, QLatin1Char('0')));
}

// A 341/653 return detail: occurrence, our number, amount in cents and an optional credit date.
inline QString detalhe341(const QString& ocorrencia, const QString& nossoNumero, const QString& valorCentavos,
                          const QString& credito = QStringLiteral("000000"))
{
    auto zeros = [](int n) { return QString(n, u'0'); };
    return Linha(400)
        .em(1, QStringLiteral("1"))
        .em(2, QStringLiteral("02"))
        .em(4, QStringLiteral("12345678000195"))
        .em(18, QStringLiteral("0123"))
        .em(24, QStringLiteral("04567"))
        .em(29, QStringLiteral("8"))
        .em(38, QStringLiteral("NF1"))
        .em(63, nossoNumero)
        .em(83, QStringLiteral("109"))
        .em(109, ocorrencia)
        .em(153, valorCentavos.rightJustified(13, u'0'))
        .em(174, QStringLiteral("01"))
        .em(176, zeros(13))
        .em(215, zeros(13))
        .em(228, zeros(13))
        .em(241, zeros(13))
        .em(267, zeros(13))
        .em(280, zeros(13))
        .em(296, credito)
        .em(325, QStringLiteral("JOSE DA SILVA"));
}

// Writes the lines with the given line end into a file of the directory and returns its path.
inline QString gravar(const QTemporaryDir& dir, const QString& nome, const QStringList& linhas, const QByteArray& fim = "\r\n",
                      const QByteArray& inicio = QByteArray())
{
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inicio);
    for (const QString& l : linhas) {
        f.write(l.toUtf8());
        f.write(fim);
    }
    return caminho;
}

// Every line of a return file as the reader gives them.
inline QStringList lerLinhas(const QString& caminho)
{
    CnabLeitor leitor(caminho);
    QStringList linhas;
    while (const CnabLinha* l = leitor.Proxima())
        linhas << l->Texto();
    return linhas;
}

inline QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

// CNAB 240 return records of bank 104: file and batch headers, T and U segments.
inline QString fileHeader240()
{
    return Linha(240)
        .em(1, QStringLiteral("10400000"))
        .em(18, QStringLiteral("212345678000195"))
        .em(33, QStringLiteral("0000000000123456"))
        .em(53, QStringLiteral("001234000000004567"))
        .em(73, QStringLiteral("FRIGORIFICO TAVRO"))
        .em(143, QStringLiteral("2"));
}

inline QString batchHeader240()
{
    return Linha(240).em(1, QStringLiteral("10400011T01")).em(184, QStringLiteral("0000004216122026"));
}

inline QString segmentoT(const QString& nosso, const QString& ocorrencia, const QString& valor,
                         const QString& nome = QStringLiteral("JOSE DA SILVA"))
{
    return Linha(240)
        .em(1, QStringLiteral("10400013"))
        .em(14, QStringLiteral("T"))
        .em(16, ocorrencia)
        .em(47, nosso.leftJustified(10))
        .em(59, QStringLiteral("NF1"))
        .em(74, QStringLiteral("16122026"))
        .em(82, valor.rightJustified(15, u'0'))
        .em(133, QStringLiteral("1012345678909"))
        .em(149, nome)
        .em(199, QString(15, u'0'))
        .em(214, QStringLiteral("A1"));
}

inline QString segmentoU(const QString& mora, const QString& credito)
{
    return Linha(240)
        .em(1, QStringLiteral("10400013"))
        .em(14, QStringLiteral("U"))
        .em(18, mora.rightJustified(15, u'0'))
        .em(33, QString(45, u'0'))
        .em(108, QString(30, u'0'))
        .em(146, credito);
}

inline QString seis(int n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

}  // namespace filetest
