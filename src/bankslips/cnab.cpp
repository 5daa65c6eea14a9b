#include "bankslips/cnab.h"

#include "bankslips/check_digits.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

QString contexto(const QString& campo, const TgbTitulo* titulo)
{
    return titulo ? QStringLiteral("%1 (%2)").arg(campo, CnabIdentificacao(*titulo)) : campo;
}

bool somenteDigitos(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

CnabRegistro::CnabRegistro(int tamanho) : m_linha(tamanho, u' ') {}

CnabRegistro& CnabRegistro::Campo(int inicio, int fim, const QString& valor)
{
    const int largura = fim - inicio + 1;
    if (inicio < 1 || fim > m_linha.size() || valor.size() != largura)
        throw std::logic_error(
            QStringLiteral("field %1-%2 given %3 characters").arg(inicio).arg(fim).arg(valor.size()).toStdString());
    m_linha.replace(inicio - 1, largura, valor);
    return *this;
}

QString CnabAlfa(const QString& valor, int tamanho)
{
    return FormatarTexto(valor, tamanho, true, u' ');
}

QString CnabNum(const QString& valor, int tamanho, const QString& campo, const TgbTitulo* titulo)
{
    QString v = (!valor.isEmpty() && (valor.front().isSpace() || valor.back().isSpace())) ? valor.trimmed() : valor;
    if (!somenteDigitos(v))
        throw EBoleto(QStringLiteral("%1 deve conter somente dígitos: \"%2\"").arg(contexto(campo, titulo), valor));
    // Leading zeros beyond the width carry nothing; significant digits are never cut.
    while (v.size() > tamanho && v.startsWith(u'0'))
        v.remove(0, 1);
    if (v.size() > tamanho)
        throw EBoleto(QStringLiteral("%1 tem mais de %2 dígitos: \"%3\"").arg(contexto(campo, titulo)).arg(tamanho).arg(valor));
    return v.size() == tamanho ? v : v.rightJustified(tamanho, u'0');
}

QString CnabNum(long long valor, int tamanho, const QString& campo, const TgbTitulo* titulo)
{
    if (valor < 0)
        throw EBoleto(QStringLiteral("%1 não pode ser negativo: %2").arg(contexto(campo, titulo)).arg(valor));
    return CnabNum(QString::number(valor), tamanho, campo, titulo);
}

QString CnabValor(TCurrency valor, int tamanho, const QString& campo, const TgbTitulo* titulo)
{
    if (valor < 0)
        throw EBoleto(QStringLiteral("%1 não pode ser negativo").arg(contexto(campo, titulo)));
    const long long centavos = (valor + 50) / 100;
    const QString texto = QString::number(centavos);
    if (texto.size() > tamanho)
        throw EBoleto(QStringLiteral("%1 excede o valor máximo do campo").arg(contexto(campo, titulo)));
    return texto.rightJustified(tamanho, u'0');
}

QString CnabData(TDateTime data, bool anoQuatroDigitos, const QString& campo, const TgbTitulo* titulo, bool opcional)
{
    const int tamanho = anoQuatroDigitos ? 8 : 6;
    if (data == 0) {
        if (opcional)
            return QString(tamanho, u'0');
        throw EBoleto(QStringLiteral("%1 não informada").arg(contexto(campo, titulo)));
    }
    const QDate d = DateFromDayNumber(data);
    if (!d.isValid() || d.year() < 1 || d.year() > 9999 || (!anoQuatroDigitos && (d.year() < 1970 || d.year() > 2069)))
        throw EBoleto(QStringLiteral("%1 fora do intervalo do arquivo").arg(contexto(campo, titulo)));
    int ano = 0, mes = 0, diaMes = 0;
    d.getDate(&ano, &mes, &diaMes);
    QString r(tamanho, Qt::Uninitialized);
    QChar* p = r.data();
    auto dois = [&p](int v) {
        *p++ = QChar(u'0' + v / 10);
        *p++ = QChar(u'0' + v % 10);
    };
    dois(diaMes);
    dois(mes);
    if (anoQuatroDigitos)
        dois(ano / 100);
    dois(ano % 100);
    return r;
}

QString CnabHora(TDateTime data)
{
    const QDateTime dt = DateTimeFromDayNumber(data);
    return dt.isValid() ? dt.time().toString(QStringLiteral("HHmmss")) : QStringLiteral("000000");
}

QString CnabDias(TDateTime de, TDateTime ate, int tamanho, const QString& campo, const TgbTitulo* titulo)
{
    const long long dias = static_cast<long long>(std::trunc(ate - de));
    return CnabNum(dias, tamanho, campo, titulo);
}

QString CnabEnderecoSacado(const TgbEndereco& endereco, int tamanho)
{
    return CnabAlfa(endereco.Rua + u' ' + endereco.Numero + u' ' + endereco.Complemento, tamanho);
}

QString CnabIdentificacao(const TgbTitulo& titulo)
{
    return QStringLiteral("Nosso número: %1 / Seu número: %2").arg(titulo.NossoNumero, titulo.SeuNumero);
}

// ---- Return fields -----------------------------------------------------------------------------

void CnabLinha::Falha(const QString& motivo) const
{
    throw EBoletoConversao(QStringLiteral("Arquivo de retorno, linha %1: %2").arg(m_numero).arg(motivo));
}

void CnabLinha::FalhaCampo(int inicio, int fim, const QString& campo, const QString& esperado) const
{
    Falha(QStringLiteral("o campo %1 (posições %2 a %3) não contém %4: \"%5\"")
              .arg(campo)
              .arg(inicio)
              .arg(fim)
              .arg(esperado, Campo(inicio, fim)));
}

namespace {

// The digits of positions inicio..fim with blanks around them dropped, read without copying;
// false when the field is empty, holds anything else or has more than `maximo` digits.
bool lerDigitos(const QString& texto, int inicio, int fim, int maximo, long long& valor)
{
    qsizetype a = inicio - 1;
    qsizetype b = qMin<qsizetype>(fim, texto.size());
    const QChar* p = texto.constData();
    while (a < b && p[a] == u' ')
        ++a;
    while (b > a && p[b - 1] == u' ')
        --b;
    if (a >= b || b - a > maximo)
        return false;
    long long v = 0;
    for (qsizetype i = a; i < b; ++i) {
        const char16_t c = p[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    valor = v;
    return true;
}

}  // namespace

void CnabLinha::Campos(CnabTextos& textos, std::initializer_list<Destino> destinos) const
{
    qsizetype total = 0;
    for (const Destino& d : destinos)
        total += Vista(d.inicio, d.fim).size() + 1;  // each text ends in a zero, as a QString does
    if (total > textos.m_resta) {
        const qsizetype tamanho = std::max(total, CnabTextos::kCaracteres);
        auto [cabeca, dados] = QTypedArrayData<char16_t>::allocate(tamanho);
        if (!cabeca)
            throw std::bad_alloc();
        textos.m_bloco = QString::DataPointer(cabeca, dados, 0);  // the previous buffer left to its texts
        textos.m_livre = dados;
        textos.m_resta = tamanho;
    }
    QArrayData* cabeca = textos.m_bloco.d_ptr();
    cabeca->ref_.fetchAndAddRelaxed(static_cast<int>(destinos.size()));  // one reference for each text
    char16_t* p = textos.m_livre;
    for (const Destino& d : destinos) {
        const QStringView v = Vista(d.inicio, d.fim);
        std::copy(v.utf16(), v.utf16() + v.size(), p);
        p[v.size()] = u'\0';
        *d.texto = QString(QString::DataPointer(static_cast<QTypedArrayData<char16_t>*>(cabeca), p, v.size()));
        p += v.size() + 1;
    }
    textos.m_livre = p;
    textos.m_resta -= total;
}

long long CnabLinha::Inteiro(int inicio, int fim, const QString& campo) const
{
    long long v = 0;
    if (!lerDigitos(m_texto, inicio, fim, 18, v))
        FalhaCampo(inicio, fim, campo, QStringLiteral("um número"));
    return v;
}

TCurrency CnabLinha::Valor(int inicio, int fim, const QString& campo) const
{
    long long v = 0;
    if (!lerDigitos(m_texto, inicio, fim, 15, v))
        FalhaCampo(inicio, fim, campo, QStringLiteral("um valor"));
    return CurrencyFromCents(v);
}

TDateTime CnabLinha::Data(int inicio, int fim, const QString& campo) const
{
    const int largura = fim - inicio + 1;
    const QChar* p = m_texto.constData() + (inicio - 1);
    if ((largura != 6 && largura != 8) || fim > m_texto.size())
        FalhaCampo(inicio, fim, campo, QStringLiteral("uma data"));
    int digitos[8];
    bool zeros = true;
    for (int i = 0; i < largura; ++i) {
        const char16_t c = p[i].unicode();
        if (c < u'0' || c > u'9')
            FalhaCampo(inicio, fim, campo, QStringLiteral("uma data"));
        digitos[i] = c - u'0';
        zeros = zeros && c == u'0';
    }
    if (zeros)
        return 0;
    const int dia = digitos[0] * 10 + digitos[1];
    const int mes = digitos[2] * 10 + digitos[3];
    int ano = digitos[4] * 10 + digitos[5];
    if (largura == 8)
        ano = ano * 100 + digitos[6] * 10 + digitos[7];
    else
        ano += ano > 69 ? 1900 : 2000;
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        FalhaCampo(inicio, fim, campo, QStringLiteral("uma data"));
    return DayNumberFromDate(d);
}

// ---- Heap of a reading -------------------------------------------------------------------------

namespace {

#if defined(__GLIBC__) && defined(__linux__)
constexpr std::uintptr_t kPaginaGrande = std::uintptr_t(2) << 20;
constexpr int kPassoHeap = 32 << 20;
// glibc's own default; a value set through MALLOC_TOP_PAD_ is put back instead.
int topPadDoProcesso()
{
    const QByteArray v = qgetenv("MALLOC_TOP_PAD_");
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && n >= 0 ? n : 128 * 1024;
}
thread_local CnabHeapLeitura* t_leitura = nullptr;
#endif

}  // namespace

CnabHeapLeitura::CnabHeapLeitura()
{
#if defined(__GLIBC__) && defined(__linux__)
    if (t_leitura)
        return;
    t_leitura = this;
    const auto fim = reinterpret_cast<std::uintptr_t>(sbrk(0));
    m_aconselhado = reinterpret_cast<char*>((fim + kPaginaGrande - 1) & ~(kPaginaGrande - 1));
    mallopt(M_TOP_PAD, kPassoHeap);
#endif
}

CnabHeapLeitura::~CnabHeapLeitura()
{
#if defined(__GLIBC__) && defined(__linux__)
    if (t_leitura != this)
        return;
    mallopt(M_TOP_PAD, topPadDoProcesso());
    t_leitura = nullptr;
#endif
}

void CnabHeapLeitura::Acompanhar()
{
#if defined(__GLIBC__) && defined(__linux__)
    CnabHeapLeitura* l = t_leitura;
    if (!l)
        return;
    const auto fim = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kPaginaGrande - 1);
    const auto de = reinterpret_cast<std::uintptr_t>(l->m_aconselhado);
    if (fim <= de) {
        // Nothing new, or the heap shrank below what was advised: follow it down.
        l->m_aconselhado = reinterpret_cast<char*>(fim);
        return;
    }
    // Whole huge pages between what was advised and the heap's end; the pages already touched
    // stay as they are.
    madvise(l->m_aconselhado, fim - de, MADV_HUGEPAGE);
    l->m_aconselhado = reinterpret_cast<char*>(fim);
#endif
}

// ---- Files -------------------------------------------------------------------------------------

namespace {

// Windows-1252 characters of the bytes 0x80 to 0x9F (0 where the code page has none).
constexpr char16_t kCp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Decodes the bytes into `s`, whose buffer is reused when it is not shared.
void decodificarCp1252(const char* p, qsizetype n, QString& s)
{
    s.resize(n);
    char16_t* d = reinterpret_cast<char16_t*>(s.data());
    // Latin-1 agrees with Windows-1252 but for 0x80 to 0x9F, which are mended afterwards.
    unsigned alto = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        d[i] = b;
        alto |= b;
    }
    if (!(alto & 0x80))
        return;
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (b >= 0x80 && b <= 0x9F)
            d[i] = kCp1252[b - 0x80] ? kCp1252[b - 0x80] : u'\uFFFD';
    }
}

}  // namespace

CnabLeitor::CnabLeitor(const QString& caminho) : m_caminho(caminho)
{
    if (!QFileInfo(caminho).isFile())
        throw EBoleto(QStringLiteral("O arquivo %1 não foi localizado").arg(caminho));
    m_arquivo = std::make_unique<QFile>(caminho);
    if (!m_arquivo->open(QIODevice::ReadOnly))
        throw EBoleto(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, m_arquivo->errorString()));
    if (m_arquivo->size() > kTamanhoMaximoRetorno)
        throw EBoleto(QStringLiteral("O arquivo %1 excede o tamanho máximo de um arquivo de retorno (%2 bytes)")
                          .arg(caminho)
                          .arg(kTamanhoMaximoRetorno));
    const QByteArray marca = m_arquivo->peek(3);
    qint64 pular = 0;
    if (marca.startsWith("\xEF\xBB\xBF")) {
        m_decodificador = std::make_unique<QStringDecoder>(QStringConverter::Utf8);
        pular = 3;
    } else if (marca.startsWith("\xFF\xFE")) {
        m_decodificador = std::make_unique<QStringDecoder>(QStringConverter::Utf16LE);
        pular = 2;
    } else if (marca.startsWith("\xFE\xFF")) {
        m_decodificador = std::make_unique<QStringDecoder>(QStringConverter::Utf16BE);
        pular = 2;
    }
    m_arquivo->skip(pular);
    if (!m_decodificador)
        m_bytes.reserve(2 << 20);  // a block and the part line before it, without reallocating
    m_bytesLidos = pular;
    m_fimArquivo = false;
}

CnabLeitor::CnabLeitor(const QStringList& linhas) : m_lista(linhas) {}

CnabLeitor::~CnabLeitor() = default;

// Appends the next block of the file to the bytes not yet cut, first moving them to the front;
// at the end of the file sets m_fimArquivo.
void CnabLeitor::lerBlocoBytes()
{
    constexpr qint64 kBloco = 1 << 20;
    const qsizetype resto = m_bytes.size() - m_posicaoBytes;
    if (m_posicaoBytes > 0 && resto > 0)
        std::memmove(m_bytes.data(), m_bytes.constData() + m_posicaoBytes, std::size_t(resto));
    m_posicaoBytes = 0;
    m_proximoCR = m_proximoLF = -1;
    m_bytes.resize(resto + kBloco);
    const qint64 lidos = m_arquivo->read(m_bytes.data() + resto, kBloco);
    m_bytes.resize(resto + qMax<qint64>(lidos, 0));
    if (lidos <= 0) {
        if (lidos < 0 || m_arquivo->error() != QFileDevice::NoError)
            throw EBoleto(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_caminho, m_arquivo->errorString()));
        m_fimArquivo = true;
        return;
    }
    m_bytesLidos += lidos;
    if (m_bytesLidos > kTamanhoMaximoRetorno)
        throw EBoleto(QStringLiteral("O arquivo %1 excede o tamanho máximo de um arquivo de retorno (%2 bytes)")
                          .arg(m_caminho)
                          .arg(kTamanhoMaximoRetorno));
}

bool CnabLeitor::lerLinhaBytes(QString& linha)
{
    for (;;) {
        const char* p = m_bytes.constData();
        const qsizetype n = m_bytes.size();
        const qsizetype i = m_posicaoBytes;
        auto proximo = [&](qsizetype& posicao, char c) {
            if (posicao < i) {
                const void* achado = i < n ? std::memchr(p + i, c, std::size_t(n - i)) : nullptr;
                posicao = achado ? static_cast<const char*>(achado) - p : n;
            }
            return posicao;
        };
        const qsizetype fim = qMin(proximo(m_proximoCR, '\r'), proximo(m_proximoLF, '\n'));
        // A CR at the end of what was read may have its LF in the next block.
        if (fim < n && !(p[fim] == '\r' && fim + 1 == n && !m_fimArquivo)) {
            decodificarCp1252(p + i, fim - i, linha);
            m_posicaoBytes = fim + ((p[fim] == '\r' && fim + 1 < n && p[fim + 1] == '\n') ? 2 : 1);
            return true;
        }
        if (m_fimArquivo) {
            if (i >= n)
                return false;
            decodificarCp1252(p + i, n - i, linha);
            m_posicaoBytes = n;
            return true;
        }
        lerBlocoBytes();
    }
}

// Decodes the next block of the file into m_pendente; false at the end of the file.
bool CnabLeitor::lerBloco()
{
    if (m_fimArquivo)
        return false;
    constexpr qint64 kBloco = 1 << 20;
    const QByteArray bytes = m_arquivo->read(kBloco);
    if (bytes.isEmpty()) {
        if (m_arquivo->error() != QFileDevice::NoError)
            throw EBoleto(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_caminho, m_arquivo->errorString()));
        m_fimArquivo = true;
        return false;
    }
    m_bytesLidos += bytes.size();
    if (m_bytesLidos > kTamanhoMaximoRetorno)
        throw EBoleto(QStringLiteral("O arquivo %1 excede o tamanho máximo de um arquivo de retorno (%2 bytes)")
                          .arg(m_caminho)
                          .arg(kTamanhoMaximoRetorno));
    m_pendente.remove(0, m_posicao);
    m_posicao = 0;
    m_pendente += m_decodificador->decode(bytes);
    if (m_decodificador->hasError())
        throw EBoleto(QStringLiteral("O arquivo %1 contém caracteres inválidos para a sua codificação (linha %2)")
                          .arg(m_caminho)
                          .arg(m_numero + m_adiante.size() + 1));
    return true;
}

bool CnabLeitor::lerLinha(QString& linha)
{
    if (!m_arquivo) {
        if (m_indiceLista >= m_lista.size())
            return false;
        linha = m_lista.at(m_indiceLista++);
        return true;
    }
    if (!m_decodificador)
        return lerLinhaBytes(linha);
    for (;;) {
        const QChar* p = m_pendente.constData();
        const qsizetype n = m_pendente.size();
        qsizetype i = m_posicao;
        while (i < n && p[i] != u'\r' && p[i] != u'\n')
            ++i;
        // A CR at the end of what was read may have its LF in the next block.
        if (i < n && !(p[i] == u'\r' && i + 1 == n && !m_fimArquivo)) {
            linha = m_pendente.mid(m_posicao, i - m_posicao);
            m_posicao = i + ((p[i] == u'\r' && i + 1 < n && p[i + 1] == u'\n') ? 2 : 1);
            return true;
        }
        if (!lerBloco()) {
            if (i < n)
                continue;  // at the end of the file the CR held back ends its line
            if (m_posicao >= m_pendente.size())
                return false;
            linha = m_pendente.mid(m_posicao);
            m_posicao = m_pendente.size();
            return true;
        }
    }
}

QString CnabLeitor::textoLivre()
{
    if (m_livres.empty())
        return QString();
    QString s = std::move(m_livres.back());
    m_livres.pop_back();
    return s;
}

const CnabLinha* CnabLeitor::Espiar(int adiante)
{
    while (int(m_adiante.size()) <= adiante) {
        QString linha = textoLivre();
        if (!lerLinha(linha)) {
            m_livres.push_back(std::move(linha));
            return nullptr;
        }
        m_adiante.emplace_back(std::move(linha), ++m_numero);
    }
    return &m_adiante[std::size_t(adiante)];
}

const CnabLinha* CnabLeitor::Proxima()
{
    // The line passed lends its buffer to a line to come.
    if (m_atual) {
        m_livres.push_back(std::move(m_atual->m_texto));
        m_atual.reset();
    }
    if (!Espiar(0))
        return nullptr;
    m_atual.emplace(std::move(m_adiante.front()));
    m_adiante.pop_front();
    return &*m_atual;
}

const CnabLinha* CnabLeitor::ProximoRegistro()
{
    const CnabLinha* linha = Proxima();
    if (!linha || !linha->Texto().isEmpty())
        return linha;
    // An empty line is the end when only empty lines follow it; else it is a record (of a wrong
    // length), and the lines between it and the next that is not empty are not needed.
    while (const CnabLinha* seguinte = Espiar(0)) {
        if (!seguinte->Texto().isEmpty())
            return linha;
        m_adiante.pop_front();
    }
    m_atual.reset();
    return nullptr;
}

void GravarArquivoRemessa(const QString& caminho, const QStringList& linhas)
{
    QSaveFile arquivo(caminho);
    auto falha = [&] {
        throw EBoleto(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    };
    if (!arquivo.open(QIODevice::WriteOnly))
        falha();
    // Written through one buffer of a fixed size, whatever the size of the file.
    constexpr qsizetype kBloco = 1 << 20;
    QByteArray bloco(kBloco, Qt::Uninitialized);
    qsizetype usados = 0;
    auto despejar = [&] {
        if (usados > 0 && arquivo.write(bloco.constData(), usados) != usados)
            falha();
        usados = 0;
    };
    for (const QString& l : linhas) {
        if (usados + l.size() + 2 > kBloco)
            despejar();
        if (l.size() + 2 > kBloco) {
            const QByteArray longa = l.toLatin1() + "\r\n";
            if (arquivo.write(longa) != longa.size())
                falha();
            continue;
        }
        char* p = bloco.data() + usados;
        for (QChar c : l) {
            const char16_t u = c.unicode();
            char b = '?';
            if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
                b = static_cast<char>(u);
            else
                for (int i = 0; i < 32; ++i)
                    if (kCp1252[i] == u)
                        b = static_cast<char>(0x80 + i);
            *p++ = b;
        }
        *p++ = '\r';
        *p++ = '\n';
        usados = p - bloco.constData();
    }
    despejar();
    if (!arquivo.commit())
        falha();
}
