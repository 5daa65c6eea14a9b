#pragma once
// Fixed-width records of the remittance and return files (CNAB 240 and CNAB 400): the field
// formats of the writers, the checked field readers of the return files, and the text files.

#include "bankslips/model.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

// ---- Remittance fields -------------------------------------------------------------------------
// Every formatter yields exactly `tamanho` characters or raises EBoleto naming the field and, when
// given, the title ("Nosso número: ... / Seu número: ...").

// A record of `tamanho` blanks whose fields are placed by their 1-based positions.
class CnabRegistro {
public:
    explicit CnabRegistro(int tamanho);
    // Places `valor` at positions inicio..fim; its length must be fim - inicio + 1.
    CnabRegistro& Campo(int inicio, int fim, const QString& valor);
    const QString& Linha() const { return m_linha; }

private:
    QString m_linha;
};

// Alphanumeric: upper case, accents mapped, on the left, blank-filled, cut at the right.
QString CnabAlfa(const QString& valor, int tamanho);
// Numeric identifier: digits only (blanks around are ignored), at most `tamanho` of them, zero-filled
// on the left; anything else is refused rather than cut or sent with its punctuation.
QString CnabNum(const QString& valor, int tamanho, const QString& campo, const TgbTitulo* titulo = nullptr);
QString CnabNum(long long valor, int tamanho, const QString& campo, const TgbTitulo* titulo = nullptr);
// Amount in whole cents (half a cent rounds away from zero); negative or too large is refused.
QString CnabValor(TCurrency valor, int tamanho, const QString& campo, const TgbTitulo* titulo = nullptr);
// Date "ddmmyy" (anoQuatroDigitos false) or "ddmmyyyy". An unset date (0) is refused unless
// `opcional`, which writes zeros; a two-digit year must lie in 1970..2069.
QString CnabData(TDateTime data, bool anoQuatroDigitos, const QString& campo, const TgbTitulo* titulo = nullptr,
                 bool opcional = false);
// Time of day "hhmmss".
QString CnabHora(TDateTime data);
// Whole days from `de` to `ate`, cut toward zero; refused when it does not fit `tamanho` digits.
QString CnabDias(TDateTime de, TDateTime ate, int tamanho, const QString& campo, const TgbTitulo* titulo);
// Payer's street line: Rua, Numero and Complemento joined with blanks, as an alphanumeric field.
QString CnabEnderecoSacado(const TgbEndereco& endereco, int tamanho);
// "Nosso número: %s / Seu número: %s" of a title.
QString CnabIdentificacao(const TgbTitulo& titulo);

// ---- Return fields -----------------------------------------------------------------------------

// The buffer that the texts CnabLinha::Campos reads share; a full buffer is left to its texts.
class CnabTextos {
public:
    CnabTextos() = default;
    CnabTextos(const CnabTextos&) = delete;
    CnabTextos& operator=(const CnabTextos&) = delete;

private:
    friend class CnabLinha;
    static constexpr qsizetype kCaracteres = 2048;

    QString::DataPointer m_bloco;  // the buffer's own reference
    char16_t* m_livre = nullptr;
    qsizetype m_resta = 0;
};

// One line of a return file with its 1-based number; readers raise EBoletoConversao naming the
// line, the positions and the text for a field that does not hold what it must.
class CnabLinha {
public:
    CnabLinha(const QString& texto, int numero) : m_texto(texto), m_numero(numero) {}
    CnabLinha(QString&& texto, int numero) : m_texto(std::move(texto)), m_numero(numero) {}

    const QString& Texto() const { return m_texto; }
    int Numero() const { return m_numero; }
    // Characters inicio..fim as they stand.
    QString Campo(int inicio, int fim) const { return m_texto.mid(inicio - 1, fim - inicio + 1); }
    QString CampoAparado(int inicio, int fim) const { return Campo(inicio, fim).trimmed(); }
    QStringView Vista(int inicio, int fim) const { return QStringView(m_texto).mid(inicio - 1, fim - inicio + 1); }
    // The field as Campo gives it, sharing the text of `anterior` when the field holds the same
    // text (the beneficiary's fields repeat in every record); `anterior` keeps the field.
    QString Campo(int inicio, int fim, QString& anterior) const
    {
        if (Vista(inicio, fim) != anterior)
            anterior = Campo(inicio, fim);
        return anterior;
    }
    // Fields read into texts at once, as Campo gives them, the texts held in a buffer of `textos`
    // that the texts of the records read after share (one allocation for many records' texts); a
    // text changed later is copied first, as any shared text is.
    struct Destino {
        int inicio;
        int fim;
        QString* texto;
    };
    void Campos(class CnabTextos& textos, std::initializer_list<Destino> destinos) const;
    bool Em(int posicao, QChar c) const { return m_texto.size() >= posicao && m_texto[posicao - 1] == c; }
    // Digits (blanks around ignored) read as a whole number.
    long long Inteiro(int inicio, int fim, const QString& campo) const;
    // Digits read as cents.
    TCurrency Valor(int inicio, int fim, const QString& campo) const;
    // "ddmmyy" (years above 69 are 19yy, others 20yy) or "ddmmyyyy"; all zeros is not set (0).
    TDateTime Data(int inicio, int fim, const QString& campo) const;

    [[noreturn]] void Falha(const QString& motivo) const;

private:
    [[noreturn]] void FalhaCampo(int inicio, int fim, const QString& campo, const QString& esperado) const;

    friend class CnabLeitor;

    QString m_texto;
    int m_numero;
};

// While a return file's titles are read, the process's heap grows in steps of 32 MiB backed by
// huge pages where the system offers them: what each title keeps on the heap (its QObject's part,
// its texts) then faults in 2 MiB at a time, not 4 KiB. Acompanhar() after each record advises
// what the heap grew by. Nested readings act as the outermost one; other systems are unchanged.
class CnabHeapLeitura {
public:
    CnabHeapLeitura();
    ~CnabHeapLeitura();
    CnabHeapLeitura(const CnabHeapLeitura&) = delete;
    CnabHeapLeitura& operator=(const CnabHeapLeitura&) = delete;
    static void Acompanhar();

private:
    char* m_aconselhado = nullptr;  // the heap is advised up to here
};

// ---- Files -------------------------------------------------------------------------------------

// Largest return file accepted, in bytes.
constexpr qint64 kTamanhoMaximoRetorno = 512LL * 1024 * 1024;

// The lines of a return file, read one at a time (ends CR LF, LF or CR, not kept), so that reading
// holds only the line in hand and the few looked ahead at, whatever the size of the file. A
// byte-order mark selects UTF-8 or UTF-16, otherwise Windows-1252. Lines in memory (the readers'
// tests) are read the same way.
class CnabLeitor {
public:
    // Fails (EBoleto) for a missing, unreadable or oversized file.
    explicit CnabLeitor(const QString& caminho);
    explicit CnabLeitor(const QStringList& linhas);
    ~CnabLeitor();
    CnabLeitor(const CnabLeitor&) = delete;
    CnabLeitor& operator=(const CnabLeitor&) = delete;

    // The line `adiante` lines after the next one to be taken, left in place; nullptr past the end.
    // Valid until the next call.
    const CnabLinha* Espiar(int adiante = 0);
    // Takes the next line; nullptr at the end. Valid until the next call.
    const CnabLinha* Proxima();
    // Takes the next record: as Proxima, but empty lines that only end the file are its end.
    const CnabLinha* ProximoRegistro();

private:
    bool lerLinha(QString& linha);
    bool lerLinhaBytes(QString& linha);
    bool lerBloco();
    void lerBlocoBytes();
    QString textoLivre();

    QString m_caminho;
    std::unique_ptr<QFile> m_arquivo;
    std::unique_ptr<QStringDecoder> m_decodificador;  // none: Windows-1252, decoded line by line
    QString m_pendente;                               // decoded text not yet cut into lines
    qsizetype m_posicao = 0;
    // Windows-1252: the bytes not yet cut into lines, from m_posicaoBytes; the next CR and LF at
    // or after it (the buffer's size when there is none), so that no byte is searched twice.
    QByteArray m_bytes;
    qsizetype m_posicaoBytes = 0;
    qsizetype m_proximoCR = -1;
    qsizetype m_proximoLF = -1;
    qint64 m_bytesLidos = 0;
    bool m_fimArquivo = true;
    QStringList m_lista;
    qsizetype m_indiceLista = 0;
    int m_numero = 0;  // lines read from the source
    std::deque<CnabLinha> m_adiante;
    std::optional<CnabLinha> m_atual;
    std::vector<QString> m_livres;  // texts of lines already passed, whose buffers the next lines reuse
};

// Writes the lines, each followed by CR LF, in Windows-1252 without a byte-order mark, replacing the
// file only once all of it is written.
void GravarArquivoRemessa(const QString& caminho, const QStringList& linhas);
