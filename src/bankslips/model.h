#pragma once
// Bank-slip model: titles of a beneficiary, their parties and account, the collection of one
// remittance or return file, and the contract of the per-bank classes found by name.
//
// Values: texts are QString (empty = unset); amounts are TCurrency (amount x 10 000); dates are day
// numbers (days since 1899-12-30, the fraction the time of day, 0 = not set).

#include "bankslips/barcode.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSharedData>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

class CnabLeitor;

// ---- Value types -------------------------------------------------------------------------------

using TCurrency = std::int64_t;  // fixed point, four decimals
using TDateTime = double;        // day number since 1899-12-30; 0 = not set

constexpr TCurrency kCurrencyScale = 10000;

// Amount from a decimal value (rounded to the fourth decimal).
TCurrency CurrencyFromDouble(double value);
// Amount from whole cents.
constexpr TCurrency CurrencyFromCents(std::int64_t cents)
{
    return cents * 100;
}
double CurrencyToDouble(TCurrency value);

TDateTime DayNumberFromDate(const QDate& date);
TDateTime DayNumberFromDateTime(const QDateTime& dateTime);
// Invalid QDate for 0 (not set).
QDate DateFromDayNumber(TDateTime day);
QDateTime DateTimeFromDayNumber(TDateTime day);

// ---- Errors ------------------------------------------------------------------------------------

// Every failure of the engine: a Portuguese message.
class EBoleto : public std::runtime_error {
public:
    explicit EBoleto(const QString& message);
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

// A text that should hold a number or a date and does not.
class EBoletoConversao : public EBoleto {
public:
    using EBoleto::EBoleto;
};

// ---- Enumerations ------------------------------------------------------------------------------

enum TTipoInscricao : std::uint8_t { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento : std::uint8_t { adSim, adNao };
enum TImprimeComprovanteEntrega : std::uint8_t { aSim, aNao };
enum TImprimeFichaRegistro : std::uint8_t { tSim, tNao };
enum TEmissaoBoleto : std::uint8_t { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo : std::uint8_t { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento : std::uint8_t { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum TEspecieDocumento : std::uint8_t {
    edAluguel,
    edApoliceSeguro,
    edCheque,
    edContrato,
    edContribuicaoConfederativa,
    edCosseguros,
    edDividaAtivaEstado,
    edDividaAtivaMunicipio,
    edDividaAtivaUniao,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataRural,
    edDuplicataServico,
    edDuplicataServicoIndicacao,
    edFatura,
    edLetraCambio,
    edMensalidadeEscolar,
    edNotaCreditoComercial,
    edNotaCreditoExportacao,
    edNotaCreditoIndustrial,
    edNotaCreditoRural,
    edNotaDebito,
    edNotaPromissoria,
    edNotaPromissoriaRural,
    edNotaSeguro,
    edOutros,
    edParcelaConsorcio,
    edRecibo,
    edTriplicataMercantil,
    edTriplicataServico,
    edWarrant
};

enum TTipoOcorrencia : std::uint8_t {
    // remittance (0 to 13)
    toRemessaRegistrar,
    toRemessaBaixar,
    toRemessaDebitarEmConta,
    toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento,
    toRemessaConcederDesconto,
    toRemessaCancelarDesconto,
    toRemessaAlterarVencimento,
    toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado,
    toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    // return (14 to 70)
    toRetornoRegistroConfirmado,
    toRetornoRegistroRecusado,
    toRetornoComandoRecusado,
    toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada,
    toRetornoBaixado,
    toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
    toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio,
    toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor,
    toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};

// ---- Shared parts ------------------------------------------------------------------------------

// A part of a value that copies share until one of them changes it (copy on write). A part never
// set takes no memory and reads as a default one; the first write through Editar gives it its own.
// A reference Editar gives serves for writing until the value holding it is copied.
template <class T> class TgbParte {
public:
    const T& Ler() const { return m_d ? m_d->valor : Padrao(); }
    // The part, its own from then on: a shared one is copied first.
    T& Editar()
    {
        if (!m_d)
            m_d.reset(new Bloco);
        return m_d->valor;  // non-const access copies a shared block
    }

private:
    struct Bloco : QSharedData {
        T valor;
    };
    static const T& Padrao()
    {
        static const T padrao;
        return padrao;
    }
    QSharedDataPointer<Bloco> m_d;
};

// ---- Parties and accounts ----------------------------------------------------------------------

class TgbEndereco {
public:
    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString EMail;

    // At most 2 characters; a longer value is cut.
    const QString& Estado() const { return m_estado; }
    void SetEstado(const QString& value);
    // Postal code: its digits, at most 8 ("12345-678" is stored as "12345678").
    const QString& CEP() const { return m_cep; }
    void SetCEP(const QString& value);

    void Assign(const TgbEndereco& other) { *this = other; }

private:
    QString m_estado;
    QString m_cep;
};

class TgbBanco {
public:
    // Three characters, zero-filled on the left; "000" (and empty) is stored as empty.
    const QString& Codigo() const { return m_codigo; }
    void SetCodigo(const QString& value);
    // Mod-11 check digit of Codigo; empty when Codigo is empty.
    QString Digito() const;
    // The bank's name as its bank class gives it; fails when no class serves the code.
    QString Nome() const;

    void Assign(const TgbBanco& other) { SetCodigo(other.Codigo()); }

private:
    QString m_codigo;
};

class TgbContaBancaria {
public:
    TgbBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString PostoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString BancoCorrespondente;
    QString CodigoAgenciaCorrespondente;
    QString DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente;
    QString DigitoContaCorrespondente;
    QString CIP;
    QString NomeCliente;
    QString TipoConta;
    QString UsoBanco;
    QString TipoContrato;
    QString NumeroContrato;
    QString DigitoContrato;
    int ImprimirDigitoBoleto = 0;    // 1 = our number printed with its check digit
    int NossoNumeroRegraPadrao = 0;  // 1 = standard our-number print form (bank 237)
    QString BoletoResponsabilidade;  // "S" = instructions heading names the guarantor

    // Complete copy: every property takes part in the bank rules or the slip.
    void Assign(const TgbContaBancaria& other) { *this = other; }
};

// A party. Address and account are shared parts: a payer read from a return file has neither, and
// the titles of one beneficiary share its. The const accessors read; the others are for writing
// (a copy's part becomes its own at the first write).
class TgbPessoa {
public:
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString EnderecoCedente;
    QString RazaoSocial;

    const TgbEndereco& Endereco() const { return m_endereco.Ler(); }
    TgbEndereco& Endereco() { return m_endereco.Editar(); }
    const TgbContaBancaria& ContaBancaria() const { return m_conta.Ler(); }
    TgbContaBancaria& ContaBancaria() { return m_conta.Editar(); }

    void Assign(const TgbPessoa& other);

private:
    TgbParte<TgbEndereco> m_endereco;
    TgbParte<TgbContaBancaria> m_conta;
};

class TgbCedente : public TgbPessoa {
public:
    QString CodigoConvenio;
    QString IdentificacaoEmpresa;
    QString CodigoEmpresaBanco;
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;  // "1" = payer's receipt shows the digitable line
    bool Cedente7posicoes = false;

    // Complete copy (party and beneficiary properties); a plain party copies the party part.
    using TgbPessoa::Assign;
    void Assign(const TgbCedente& other);
};

// ---- Title -------------------------------------------------------------------------------------

// The values of a title that a return file never gives and a remittance or a slip may (see
// TgbTituloDados).
struct TgbTituloComplemento {
    QString OcorrenciaOriginal;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    QString NumeroDocumento;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    TDateTime DataProcessamento = 0;
    TDateTime DataDocumento = 0;
    TDateTime DataOcorrencia = 0;
    TDateTime DataAbatimento = 0;
    TDateTime DataDesconto = 0;
    TDateTime DataMoraJuros = 0;
    TDateTime DataProtesto = 0;
    TDateTime DataBaixa = 0;
    QStringList Instrucoes;
    TCurrency DescontoAbatimento = 0;
    TCurrency ValorCobrado = 0;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;  // 0 = unregistered slip (bank 399)
    QString DataJuliana;         // Julian date of bank 399's unregistered free field
    QString ChaveASBACE;         // set by CodigoBarra: the free field for bank 021, else empty
    int GeraObsevacaoPadraoVariaveis = 0;
};

// The values of one title; TgbTitulo adds ownership and the computed properties. What a return
// file gives is held in the title itself; the beneficiary, the guarantor and the values of
// TgbTituloComplemento are shared parts (see TgbParte): the titles of one file share one
// beneficiary, and a title read from a return holds no guarantor and no complement of its own.
// Each value of a part has a const accessor that reads and one that gives it to write.
struct TgbTituloDados {
    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString MotivoRejeicaoComando;
    TgbPessoa Sacado;
    QString SeuNumero;
    QString NossoNumero;
    QString Carteira;
    TEspecieDocumento EspecieDocumento = edRecibo;
    TDateTime DataVencimento = 0;
    TDateTime DataCredito = 0;
    TCurrency ValorDocumento = 0;
    TCurrency ValorDespesaCobranca = 0;
    TCurrency ValorAbatimento = 0;
    TCurrency ValorDesconto = 0;
    TCurrency ValorMoraJuros = 0;
    TCurrency ValorIOF = 0;
    TCurrency ValorOutrasDespesas = 0;
    TCurrency ValorOutrosCreditos = 0;

    const TgbCedente& Cedente() const { return m_cedente.Ler(); }
    TgbCedente& Cedente() { return m_cedente.Editar(); }
    const TgbPessoa& SacadoAvalista() const { return m_avalista.Ler(); }
    TgbPessoa& SacadoAvalista() { return m_avalista.Editar(); }

#define TGB_COMPLEMENTO(Tipo, Nome) \
    const Tipo& Nome() const \
    { \
        return m_complemento.Ler().Nome; \
    } \
    Tipo& Nome() \
    { \
        return m_complemento.Editar().Nome; \
    }
    TGB_COMPLEMENTO(QString, OcorrenciaOriginal)
    TGB_COMPLEMENTO(QString, LocalPagamento)
    TGB_COMPLEMENTO(QString, NumeroDocumento)
    TGB_COMPLEMENTO(TAceiteDocumento, AceiteDocumento)
    TGB_COMPLEMENTO(TImprimeComprovanteEntrega, ImprimeComprovanteEntrega)
    TGB_COMPLEMENTO(TImprimeFichaRegistro, ImprimeFichaRegistro)
    TGB_COMPLEMENTO(TEmissaoBoleto, EmissaoBoleto)
    TGB_COMPLEMENTO(TDateTime, DataProcessamento)
    TGB_COMPLEMENTO(TDateTime, DataDocumento)
    TGB_COMPLEMENTO(TDateTime, DataOcorrencia)
    TGB_COMPLEMENTO(TDateTime, DataAbatimento)
    TGB_COMPLEMENTO(TDateTime, DataDesconto)
    TGB_COMPLEMENTO(TDateTime, DataMoraJuros)
    TGB_COMPLEMENTO(TDateTime, DataProtesto)
    TGB_COMPLEMENTO(TDateTime, DataBaixa)
    TGB_COMPLEMENTO(QStringList, Instrucoes)
    TGB_COMPLEMENTO(TCurrency, DescontoAbatimento)
    TGB_COMPLEMENTO(TCurrency, ValorCobrado)
    TGB_COMPLEMENTO(QString, Parcela)
    TGB_COMPLEMENTO(int, TipoIdentificadorBoleto)
    TGB_COMPLEMENTO(int, CobrancaRegistrada)
    TGB_COMPLEMENTO(QString, DataJuliana)
    TGB_COMPLEMENTO(QString, ChaveASBACE)
    TGB_COMPLEMENTO(int, GeraObsevacaoPadraoVariaveis)
#undef TGB_COMPLEMENTO

private:
    TgbParte<TgbCedente> m_cedente;
    TgbParte<TgbPessoa> m_avalista;
    TgbParte<TgbTituloComplemento> m_complemento;
};

// One title. An owner (a QObject) destroys it with itself; a list that takes it over clears it.
class TgbTitulo : public QObject, public TgbTituloDados {
public:
    explicit TgbTitulo(QObject* AOwner = nullptr);
    // A title holding a copy of `dados`.
    explicit TgbTitulo(const TgbTituloDados& dados, QObject* AOwner = nullptr);
    ~TgbTitulo() override;

    // Titles are allocated in blocks of many (see model.cpp); a derived class of another size
    // takes the ordinary heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // Copies every value of ATitulo (the owner is not copied).
    void Assign(const TgbTitulo& ATitulo);

    // Our-number check digit through the bank class of Cedente().ContaBancaria().Banco.
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

    // A new 44-digit bar code of this title; sets ChaveASBACE. Fails (EBoleto) for a title whose
    // due date, amount or free field cannot be encoded.
    std::unique_ptr<TgbCobCodBar> CodigoBarra();

    // Sum of three decimal texts in the process's number format.
    QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const;

    // Slip output (slip forms).
    void Visualizar();
    void Imprimir();
    QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao);
    QImage ImagemBoleto();
    QImage ImagemFichaCompensacao();
};

// An owning list of titles.
class TgbTituloList {
public:
    TgbTituloList() = default;
    TgbTituloList(const TgbTituloList&) = delete;
    TgbTituloList& operator=(const TgbTituloList&) = delete;
    ~TgbTituloList();

    int Count() const { return static_cast<int>(m_items.size()); }
    void Clear();
    // Appends a copy of ATitulo and returns its index; the caller keeps ATitulo.
    int Add(const TgbTitulo& ATitulo);
    // Appends ATitulo, which the list takes over (a title no list holds), and returns its index.
    int Add(std::unique_ptr<TgbTitulo> ATitulo);
    // Inserts ATitulo itself before Index (0..Count); the list owns it from then on.
    void Insert(int Index, TgbTitulo* ATitulo);
    // Removes and destroys that very object; its former index, or -1.
    int Remove(TgbTitulo* ATitulo);
    int IndexOf(const TgbTitulo* ATitulo) const;
    TgbTitulo* GetItem(int Index) const;
    // Puts ATitulo itself at Index and destroys the title it replaces.
    void SetItem(int Index, TgbTitulo* ATitulo);
    TgbTitulo* Items(int Index) const { return GetItem(Index); }
    TgbTitulo* operator[](int Index) const { return GetItem(Index); }

    // First index from AStartAt whose title is exactly T (AExact) or T or derived; -1 when none.
    template <class T> int FindInstanceOf(bool AExact, int AStartAt = 0) const
    {
        for (int i = AStartAt < 0 ? 0 : AStartAt; i < Count(); ++i) {
            TgbTitulo* t = m_items[static_cast<std::size_t>(i)];
            if (AExact ? typeid(*t) == typeid(T) : dynamic_cast<T*>(t) != nullptr)
                return i;
        }
        return -1;
    }

private:
    std::vector<TgbTitulo*> m_items;
};

// ---- Collection --------------------------------------------------------------------------------

// One remittance or return file with its titles.
class TgbCobranca : public QObject {
public:
    explicit TgbCobranca(QObject* AOwner = nullptr);
    ~TgbCobranca() override;

    TgbTituloList Titulos;
    QString NomeArquivo;
    int NumeroArquivo = 0;
    TDateTime DataArquivo = 0;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;

    // Writes the remittance file NomeArquivo through the bank of the first title.
    bool GerarRemessa();
    // Replaces Titulos with the titles of the return file NomeArquivo, read line by line; a file of
    // fewer than three lines is refused with its reason, and a refused file leaves no titles.
    bool LerRetorno();
    // A new text report of the collection.
    QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }
};

// ---- Bank classes ------------------------------------------------------------------------------

// The operations of one bank class, found by name. A null pointer is an operation the class lacks.
// Operations are stateless and use only their arguments.
struct TgbBancoClasse {
    using GetNomeBancoFn = QString (*)();
    using CalcularDigitoNossoNumeroFn = QString (*)(const TgbTitulo& ATitulo);
    using GetCampoLivreCodigoBarraFn = QString (*)(const TgbTitulo& ATitulo);
    using FormatarBoletoFn = void (*)(const TgbTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                                      QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco);
    using GerarRemessaFn = bool (*)(TgbCobranca& ACobranca, QStringList& Remessa);
    // Retorno: the lines of the return file, read one at a time.
    using LerRetornoFn = bool (*)(TgbCobranca& ACobranca, CnabLeitor& Retorno);
    using DataJulianoFn = int (*)(TDateTime DT);

    QString Nome;  // class name: "TgbBanco" + three-digit code
    GetNomeBancoFn GetNomeBanco = nullptr;
    CalcularDigitoNossoNumeroFn CalcularDigitoNossoNumero = nullptr;
    GetCampoLivreCodigoBarraFn GetCampoLivreCodigoBarra = nullptr;
    FormatarBoletoFn FormatarBoleto = nullptr;
    GerarRemessaFn GerarRemessa = nullptr;
    LerRetornoFn LerRetorno = nullptr;
    DataJulianoFn DataJuliano = nullptr;  // bank 399 only
};

// Registers the 27 bank classes once (later calls do nothing). Every lookup calls it first.
void RegistrarBancos();

// The class registered as "TgbBanco" + code (code taken exactly as given), or nullopt.
std::optional<TgbBancoClasse> EncontrarClasseBanco(const QString& codigo);

// Installs the remittance and return operations of a registered bank class (null = lacks it).
// Returns false when no class is registered under the code.
bool DefinirOperacoesArquivo(const QString& codigo, TgbBancoClasse::GerarRemessaFn gerarRemessa,
                             TgbBancoClasse::LerRetornoFn lerRetorno);

// The dispatch code of a bank code: FormatarTexto to width 3, on the right, fill "0".
QString CodigoDespacho(const QString& codigo);
