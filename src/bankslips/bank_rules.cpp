/*
 * Keeps the table of bank classes and the rules that several banks share. A lookup first makes
 * sure the table is filled, then returns a copy of the entry, so the caller runs the bank's
 * functions without holding the lock. Titles reach their class through CodigoBancoTitulo, which
 * normalizes the account's bank code, and ClasseBancoOuFalha, which turns a missing class into an
 * EBoleto. Remittance and return functions are attached later by DefinirOperacoesArquivo. The
 * remaining helpers build check digits, 25-position free fields and document kind codes from title
 * and account data.
 */
#include "bankslips/bank_rules.h"

#include <array>
#include <mutex>

namespace {

// Classes by code: a class name is "TgbBanco" and exactly three digits, so the code indexes the table.
struct Registro {
    // Guards classes, which can still change after registration through DefinirOperacoesArquivo.
    std::mutex mutex;
    // An empty slot means that no class exists for that code.
    std::array<std::optional<TgbBancoClasse>, 1000> classes;
};

// The function-local static is built on first use, so callers do not depend on the initialization
// order of other globals.
Registro& RegistroBancos()
{
    static Registro registro;
    return registro;
}

// Index of a three-digit code; -1 for anything else.
int Indice(const QString& codigo)
{
    // Shorter codes are rejected rather than padded: "1" gives -1 while "001" gives 1. Callers pad
    // with CodigoDespacho when needed.
    if (codigo.size() != 3)
        return -1;
    int n = 0;
    for (QChar c : codigo) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

}  // namespace

void RegistrarBancos()
{
    static std::once_flag once;
    // Repeated and concurrent calls wait for one registration, so a later call cannot overwrite
    // functions set by DefinirOperacoesArquivo.
    std::call_once(once, [] {
        using Fabrica = TgbBancoClasse (*)();
        // Codes must be exactly three digits, because the result of Indice is used below as an
        // array index without a check for -1.
        static const std::pair<const char*, Fabrica> kBancos[] = {
            {"707", ClasseBanco707}, {"237", ClasseBanco237}, {"001", ClasseBanco001}, {"004", ClasseBanco004},
            {"275", ClasseBanco275}, {"356", ClasseBanco356}, {"033", ClasseBanco033}, {"341", ClasseBanco341},
            {"453", ClasseBanco453}, {"422", ClasseBanco422}, {"399", ClasseBanco399}, {"479", ClasseBanco479},
            {"409", ClasseBanco409}, {"347", ClasseBanco347}, {"653", ClasseBanco653}, {"745", ClasseBanco745},
            {"748", ClasseBanco748}, {"756", ClasseBanco756}, {"104", ClasseBanco104}, {"246", ClasseBanco246},
            {"212", ClasseBanco212}, {"643", ClasseBanco643}, {"224", ClasseBanco224}, {"021", ClasseBanco021},
            {"604", ClasseBanco604}, {"329", ClasseBanco329}, {"457", ClasseBanco457},
        };
        Registro& r = RegistroBancos();
        // The lock is held while the factories run, so a factory must not look up a class:
        // std::mutex is not recursive.
        std::lock_guard lock(r.mutex);
        for (const auto& [codigo, fabrica] : kBancos) {
            TgbBancoClasse classe = fabrica();
            // The name is set after the factory returns, so the class 246 copies from 212 still
            // gets its own name.
            classe.Nome = QStringLiteral("TgbBanco") + QLatin1String(codigo);
            r.classes[static_cast<std::size_t>(Indice(QLatin1String(codigo)))] = classe;
        }
    });
}

std::optional<TgbBancoClasse> EncontrarClasseBanco(const QString& codigo)
{
    // Registration takes the same mutex, so it has to finish before the lock below is taken.
    RegistrarBancos();
    const int indice = Indice(codigo);
    if (indice < 0)
        return std::nullopt;
    Registro& r = RegistroBancos();
    std::lock_guard lock(r.mutex);
    // The copy is made under the lock; later changes to the table do not reach a copy already
    // returned.
    return r.classes[static_cast<std::size_t>(indice)];
}

bool DefinirOperacoesArquivo(const QString& codigo, TgbBancoClasse::GerarRemessaFn gerarRemessa,
                             TgbBancoClasse::LerRetornoFn lerRetorno)
{
    RegistrarBancos();
    const int indice = Indice(codigo);
    if (indice < 0)
        return false;
    Registro& r = RegistroBancos();
    std::lock_guard lock(r.mutex);
    // A reference, so that the assignments below change the table entry itself; it is used only
    // while the lock is held.
    std::optional<TgbBancoClasse>& classe = r.classes[static_cast<std::size_t>(indice)];
    // Operations can be attached only to a registered bank; an empty slot is reported with false
    // and not created.
    if (!classe)
        return false;
    classe->GerarRemessa = gerarRemessa;
    classe->LerRetorno = lerRetorno;
    return true;
}

QString CodigoDespacho(const QString& codigo)
{
    return FormatarTexto(codigo, 3, false, u'0');
}

QString CodigoBancoTitulo(const TgbTitulo& titulo)
{
    const QString codigo = CodigoDespacho(ContaCedente(titulo).Banco.Codigo());
    // Code 229 has no entry in the table and is served by the class of 237.
    return codigo == QLatin1String("229") ? QStringLiteral("237") : codigo;
}

// The message carries a "%s" that is replaced by the code; the result is a copy, as in
// EncontrarClasseBanco.
TgbBancoClasse ClasseBancoOuFalha(const QString& codigo, const QString& semClasse)
{
    std::optional<TgbBancoClasse> classe = EncontrarClasseBanco(codigo);
    if (!classe)
        throw EBoleto(QString(semClasse).replace(QLatin1String("%s"), codigo));
    return *classe;
}

void FalhaOperacaoBanco(const QString& codigo, const QString& semOperacao)
{
    // The function never returns, which lets callers use it as a guard before calling an unset
    // operation.
    throw EBoleto(QString(semOperacao).replace(QLatin1String("%s"), codigo));
}

QString TgbBanco::Digito() const
{
    // An empty code has no digit, so Modulo11 is not run on it.
    return m_codigo.isEmpty() ? QString() : Modulo11(m_codigo, 9, false);
}

void TgbBanco::SetCodigo(const QString& value)
{
    const QString codigo = FormatarTexto(value, 3, false, u'0');
    // "000" is stored as an empty code, which the other methods take as no bank chosen.
    m_codigo = codigo == QLatin1String("000") ? QString() : codigo;
}

QString TgbBanco::Nome() const
{
    const QString codigo = CodigoDespacho(m_codigo);
    // With no bank chosen this throws, since no class is registered under that code.
    const TgbBancoClasse classe = ClasseBancoOuFalha(codigo, QStringLiteral("O banco %s não está disponível"));
    if (!classe.GetNomeBanco)
        FalhaOperacaoBanco(codigo, QStringLiteral("O nome do banco %s não está disponível"));
    return classe.GetNomeBanco();
}

// The digit and free-field functions have the same signature, so swapping them would still
// compile; keep the argument order. File operations and DataJuliano are not set here.
TgbBancoClasse NovaClasseBanco(TgbBancoClasse::GetNomeBancoFn nome, TgbBancoClasse::CalcularDigitoNossoNumeroFn digito,
                               TgbBancoClasse::GetCampoLivreCodigoBarraFn campoLivre, TgbBancoClasse::FormatarBoletoFn formatar)
{
    TgbBancoClasse c;
    c.GetNomeBanco = nome;
    c.CalcularDigitoNossoNumero = digito;
    c.GetCampoLivreCodigoBarra = campoLivre;
    c.FormatarBoleto = formatar;
    return c;
}

QString DigitoAgenciaCarteiraNossoNumero(const TgbTitulo& t)
{
    return Modulo10(NumeroAgenciaCarteiraNossoNumero(t));
}

QString UsoBancoAparado(const TgbTitulo& t)
{
    return ContaCedente(t).UsoBanco.trimmed();
}

int LarguraCodigoCedente(const TgbTitulo& t)
{
    const int n = static_cast<int>(t.Cedente().CodigoCedente.size());
    // Seven is a minimum, not a limit: a five-character code gets width 7 and a nine-character
    // code gets 9.
    return n > 7 ? n : 7;
}

QString NumeroAgenciaCarteiraNossoNumero(const TgbTitulo& t)
{
    // These 17 digits are the input of DigitoAgenciaCarteiraNossoNumero, so a width changed here
    // changes the digit of each bank using it.
    return CampoNum(ContaCedente(t).CodigoAgencia, 4) + CampoNum(t.Carteira, 3) + CampoNum(t.NossoNumero, 10);
}

QString CampoLivreAgenciaCarteiraConvenio(const TgbTitulo& t)
{
    // The agreement code sits between fields that the digit covers, but is not covered itself. The
    // widths are 4+3+7+10+1 = 25.
    return CampoNum(ContaCedente(t).CodigoAgencia, 4) + CampoNum(t.Carteira, 3) + CampoNum(t.Cedente().CodigoConvenio, 7) +
           CampoNum(t.NossoNumero, 10) + DigitoAgenciaCarteiraNossoNumero(t);
}

QString NumeroCarteiraNossoNumero11(const TgbTitulo& t)
{
    return CampoNum(t.Carteira, 2) + CampoNum(t.NossoNumero, 11);
}

QString DigitoRegraP(const QString& numero)
{
    // The call returns the remainder, from which the digit is 11 - r: a remainder of 4 gives "7".
    // Remainder 1 would give 10, hence the letter "P", and remainder 0 would give 11, hence "0".
    const int r = Modulo11(numero, 7, true).toInt();
    if (r == 1)
        return QStringLiteral("P");
    if (r == 0)
        return QStringLiteral("0");
    return QString::number(11 - r);
}

QString CampoLivreBradesco(const TgbTitulo& t, const QString& nossoNumero13, const QString& conta7)
{
    // The two texts are inserted as given, so callers must pass 11 digits of our number and 7 of
    // account or beneficiary code to reach 4+2+11+7+1 = 25.
    return CampoNum(ContaCedente(t).CodigoAgencia, 4) + CampoNum(t.Carteira, 2) + nossoNumero13 + conta7 + QStringLiteral("0");
}

QString DigitoBradesco(const TgbTitulo& t)
{
    return DigitoRegraP(NumeroCarteiraNossoNumero11(t));
}

QString CampoLivreBradescoConta(const TgbTitulo& t)
{
    return CampoLivreBradesco(t, CampoNum(t.NossoNumero, 11), CampoNum(ContaCedente(t).NumeroConta, 7));
}

QString EspecieDocumento104(TEspecieDocumento especie)
{
    switch (especie) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edTriplicataServico: return QStringLiteral("TS");
    // Kinds without a code give an empty text, not an error.
    default: return {};
    }
}

QString EspecieDocumento347(TEspecieDocumento especie)
{
    switch (especie) {
    case edDuplicataMercantil:
    // The indication variants share the code of their base kind, so the kind cannot be recovered
    // from the code.
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    default: return {};
    }
}
