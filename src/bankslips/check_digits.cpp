#include "bankslips/check_digits.h"

#include <QLocale>

#include <cmath>
#include <iterator>
#include <vector>

namespace {

// Day number of 1997-10-07, the base of the due-date factor.
constexpr double kBaseFator = 35710.0;

[[noreturn]] void FalhaInteiro(const QString& numero)
{
    throw EBoletoConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(numero));
}

int Digito(const QString& numero, qsizetype i)
{
    const char16_t c = numero.at(i).unicode();
    if (c < u'0' || c > u'9')
        FalhaInteiro(numero);
    return c - u'0';
}

// Weighted sum with weights 2 .. pesoMaximo cycling from the rightmost digit.
int SomaModulo11(const QString& numero, int pesoMaximo)
{
    const int maximo = pesoMaximo < 2 ? 2 : pesoMaximo;
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += Digito(numero, i) * peso;
        peso = peso >= maximo ? 2 : peso + 1;
    }
    return soma;
}

bool LetraOuDigitoAscii(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Blank, digit, capital ASCII letter, or printable ASCII punctuation other than "?".
bool MantemCaractere(char16_t c)
{
    return c == u' ' || (c > 0x20 && c < 0x7F && c != u'?' && !(c >= u'a' && c <= u'z'));
}

char16_t SemAcento(char16_t c)
{
    switch (c) {
    case u'À':
    case u'Á':
    case u'Â':
    case u'Ã':
    case u'Ä': return u'A';
    case u'Ç': return u'C';
    case u'È':
    case u'É':
    case u'Ê':
    case u'Ë': return u'E';
    case u'Ì':
    case u'Í':
    case u'Î':
    case u'Ï': return u'I';
    case u'Ñ': return u'N';
    case u'Ò':
    case u'Ó':
    case u'Ô':
    case u'Õ':
    case u'Ö': return u'O';
    case u'Ù':
    case u'Ú':
    case u'Û':
    case u'Ü': return u'U';
    default: return u' ';
    }
}

char16_t Maiuscula(char16_t c)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    return QChar::toUpper(c);
}

}  // namespace

QString Modulo10(const QString& numero)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const int produto = Digito(numero, i) * peso;
        soma += produto > 9 ? produto - 9 : produto;
        peso = peso == 2 ? 1 : 2;
    }
    return QString::number((10 - soma % 10) % 10);
}

QString Modulo11(const QString& numero, int pesoMaximo, bool restoPuro)
{
    const int r = SomaModulo11(numero, pesoMaximo) % 11;
    if (restoPuro)
        return QString::number(r);
    const int d = 11 - r;
    return QString::number(d >= 10 ? 0 : d);
}

QString Modulo11Base9(const QString& numero)
{
    return Modulo11(numero, 9, false);
}

QString Modulo11ZeroUm(const QString& numero, int pesoMaximo, bool restoPuro)
{
    const int r = SomaModulo11(numero, pesoMaximo) % 11;
    if (restoPuro)
        return QString::number(r);
    if (r == 0)
        return QStringLiteral("1");
    if (r == 1)
        return QStringLiteral("0");
    return QString::number(11 - r);
}

int SomaPonderadaEsquerda(const QString& numero, std::span<const int> pesos)
{
    int soma = 0;
    for (qsizetype i = 0; i < numero.size(); ++i)
        soma += Digito(numero, i) * pesos[static_cast<std::size_t>(i) % pesos.size()];
    return soma;
}

QString Modulo10Pesos(const QString& numero)
{
    static const int kPesos[] = {0, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3};
    constexpr qsizetype kTotalPesos = std::size(kPesos);
    if (numero.size() > kTotalPesos)
        throw EBoleto(QStringLiteral("Número com mais de %1 dígitos para o cálculo do dígito: %2").arg(kTotalPesos).arg(numero));
    return QString::number(SomaPonderadaEsquerda(numero, kPesos) % 10);
}

long long FatorVencimento(TDateTime data)
{
    const long long dias = static_cast<long long>(std::trunc(data - kBaseFator));
    // The four-digit factor ran out on 2025-02-21 (9999) and restarts at 1000 every 9000 days.
    if (dias >= 10000)
        return 1000 + (dias - 10000) % 9000;
    return dias;
}

QString CalcularFatorVencimento(TDateTime data)
{
    return QString::number(FatorVencimento(data));
}

QString FormatarTexto(const QString& texto, int tamanho, bool textoEsquerda, QChar preenchimento)
{
    if (tamanho <= 0)
        return {};
    char16_t fill = preenchimento.unicode();
    fill = LetraOuDigitoAscii(fill) ? Maiuscula(fill) : u' ';

    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= u' ')
        --fim;
    const qsizetype comprimento = fim - inicio;

    const qsizetype largura = tamanho;
    const qsizetype usados = comprimento < largura ? comprimento : largura;
    const qsizetype primeiro = textoEsquerda ? inicio : fim - usados;

    QString resultado;
    resultado.reserve(largura);
    if (!textoEsquerda)
        resultado.append(QString(largura - usados, QChar(fill)));
    for (qsizetype i = primeiro; i < primeiro + usados; ++i) {
        const char16_t c = Maiuscula(texto.at(i).unicode());
        resultado.append(QChar(MantemCaractere(c) ? c : SemAcento(c)));
    }
    if (textoEsquerda)
        resultado.append(QString(largura - usados, QChar(fill)));
    return resultado;
}

QString FormatarMascara(const QString& mascara, const QString& valor)
{
    // The pattern ends at the first ";" that is not a literal.
    qsizetype fimPadrao = 0;
    while (fimPadrao < mascara.size() && mascara.at(fimPadrao) != u';')
        fimPadrao += mascara.at(fimPadrao) == u'\\' ? 2 : 1;
    QString padrao = mascara.left(fimPadrao);

    bool direita = false;
    if (padrao.startsWith(u'!')) {
        direita = true;
        padrao.remove(0, 1);
    }

    struct Elemento {
        bool posicao;
        QChar literal;
    };
    std::vector<Elemento> elementos;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const QChar c = padrao.at(i);
        if (c == u'\\' && i + 1 < padrao.size())
            elementos.push_back({false, padrao.at(++i)});
        else if (c == u'0' || c == u'9' || c == u'#')
            elementos.push_back({true, {}});
        else
            elementos.push_back({false, c});
    }

    QString texto = valor;
    if (!direita) {
        qsizetype cursor = 0;
        for (const Elemento& e : elementos) {
            if (e.posicao) {
                if (cursor >= texto.size())
                    texto.append(u' ');
            } else {
                texto.insert(cursor, e.literal);
            }
            ++cursor;
        }
    } else {
        qsizetype cursor = texto.size();
        for (auto it = elementos.rbegin(); it != elementos.rend(); ++it) {
            if (it->posicao) {
                if (cursor <= 0)
                    texto.prepend(u' ');
                else
                    --cursor;
            } else {
                texto.insert(cursor, it->literal);
            }
        }
    }
    return texto;
}

QString RemoverZerosEsquerda(const QString& texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'-' || (c >= u'1' && c <= u'9'))
            return texto.mid(i);
    }
    return {};
}

QString TgbTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const
{
    const QLocale locale;
    const QString decimal = locale.decimalPoint();
    auto ler = [&decimal](const QString& valor) -> long double {
        QString t = valor.trimmed();
        if (decimal != QLatin1String(".") && t.contains(u'.'))
            t.clear();
        t.replace(decimal, QStringLiteral("."));
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const long double v = c.toDouble(t, &ok);
        if (!ok)
            throw EBoletoConversao(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(valor));
        return v;
    };
    const long double soma = ler(Valor1) + ler(Valor2) + ler(Valor3);
    QString texto = QString::number(static_cast<double>(soma), 'g', 15);
    const qsizetype e = texto.indexOf(u'e');
    if (e >= 0) {
        QString expoente = texto.mid(e + 1);
        if (expoente.startsWith(u'+'))
            expoente.remove(0, 1);
        const bool negativo = expoente.startsWith(u'-');
        if (negativo)
            expoente.remove(0, 1);
        while (expoente.size() > 1 && expoente.startsWith(u'0'))
            expoente.remove(0, 1);
        texto = texto.left(e) + u'E' + (negativo ? QStringLiteral("-") : QString()) + expoente;
    }
    texto.replace(u'.', decimal);
    return texto;
}
