// The billing address: the postal code's exit and searches, from the local postal-code tables or
// the postal-code service, and the coordinate key filter.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/cadastros/u_cep.h"
#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Fills the customer's billing address from a postal code and filters what is typed into the
// coordinate edits. ServicoCep picks the source: the service, reached through the TF_CEP screen,
// or the local tables. Typing a code leads to dbeCEPExit, while the searches put a chosen code
// into CEP_COBRANCA and complete the address from it. Service results travel as a map from
// ServicoCepConsulta or ServicoCepPesquisa to PreencheCobrancaServico. The address fields belong
// to the customer's record, so it has to be in edit mode before they are written, and ligaCobranca
// must have connected the controls.
const char* const kSqlPesquisaCep =
    "SELECT /*PRG#4358*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO \"Cidade\", C.UF \"Estado\"  "
    "FROM TAVRO_FIN.CEP, TAVRO_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE";

// Enables or disables a control and colours it to match: the given colour when it can be typed
// into, the window's own background when it cannot.
void Estado(QWidget* w, bool habilita, const char* corHabilitada)
{
    w->setEnabled(habilita);
    w->setStyleSheet(habilita ? QStringLiteral("background-color: %1;").arg(QString::fromLatin1(corHabilitada))
                              : QStringLiteral("background-color: palette(window);"));
}

}  // namespace

// Returns the key to let it through, or a null QChar to drop it. Starting from an empty edit,
// "-23.5" passes whole; a second point is then dropped, and so is a minus typed after the first
// character.
QChar TF_Entidade2_Cliente::FiltraTeclaCoordenada(const QString& texto, QChar key)
{
    const ushort c = key.unicode();
    // Copy, paste and cut arrive as the control codes of Ctrl+C, Ctrl+V and Ctrl+X, and have to
    // pass or the clipboard keys would stop working.
    if (c == 3 || c == 22 || c == 24)
        return key;
    if (c == 8 || c == 13 || c == 15)
        return key;
    // The test is on the whole text, not on the cursor: a minus is taken only while the edit is
    // empty.
    if (key == QLatin1Char('-'))
        return texto.isEmpty() ? key : QChar();
    if (key == QLatin1Char('.'))
        return texto.contains(QLatin1Char('.')) ? QChar() : key;
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
        return key;
    return QChar();
}

void TF_Entidade2_Cliente::ligaCobranca()
{
    // The cast is used without a test, so the control must already exist under this name and be a
    // TDBEdit; the same goes for the four coordinate edits below.
    auto* cep = qobject_cast<TDBEdit*>(Controle(QStringLiteral("dbeCEP")));
    cep->OnExit = [this](QObject* s) { dbeCEPExit(s); };
    cep->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { dbeCEPKeyDown(s, key, shift); };
    ui::on(btnPesquisaCEPCobranca, &QToolButton::clicked, this,
           [this](bool) { btnPesquisaCEPCobrancaClick(btnPesquisaCEPCobranca); });
    ui::on(sbPesquisaCEP, &QToolButton::clicked, this, [this](bool) { sbPesquisaCEPClick(sbPesquisaCEP); });
    for (const char* nome : {"dbeLatitude", "dbeLongitude", "dbeLatitudeCobranca", "dbeLongitudeCobranca"}) {
        auto* e = qobject_cast<TDBEdit*>(Controle(QString::fromLatin1(nome)));
        // The edit's pointer is captured by value, as e ends with each turn of the loop while the
        // handler lives on.
        e->OnKeyPress = [e](QObject*, QChar& key) { key = FiltraTeclaCoordenada(e->text(), key); };
    }
}

void TF_Entidade2_Cliente::HabilitaEnderecoCobranca(bool habilita)
{
    for (const char* nome : {"dbeEndereco", "dbeBairro"})
        Estado(Controle(QString::fromLatin1(nome)), habilita, "palette(base)");
    // City and state stay locked whatever is asked for: they are filled from the postal code and
    // not typed.
    Controle(QStringLiteral("dbeCidade"))->setEnabled(false);
    Controle(QStringLiteral("dbeUF"))->setEnabled(false);
}

int TF_Entidade2_Cliente::ServicoCepConsulta(const QString& cep, QVariantMap* dados)
{
    TForm* tela = entities::CriaTela(QStringLiteral("TF_CEP"), nullptr);
    entities::TLiberaTela libera{tela};
    auto* servico = dynamic_cast<TF_CEP*>(tela);
    // The screen is created by name as a plain TForm, so its real type is checked before its
    // service methods are used.
    if (!servico)
        throw Exception(QStringLiteral("A tela TF_CEP não está disponível."));
    // The data is copied out for the caller whatever the result, so callers must look at the
    // returned code before using it. dbeCEPExit takes 0 as found, -1 as not found and other values
    // as a communication failure.
    const int r = servico->Consulta(cep);
    *dados = {{QStringLiteral("CEP"), servico->Dados.CEP},
              {QStringLiteral("Endereco"), servico->Dados.Endereco},
              {QStringLiteral("Bairro"), servico->Dados.Bairro},
              {QStringLiteral("Municipio"), servico->Dados.Municipio},
              {QStringLiteral("UF"), servico->Dados.UF}};
    return r;
}

int TF_Entidade2_Cliente::ServicoCepPesquisa(QVariantMap* dados)
{
    TForm* tela = entities::CriaTela(QStringLiteral("TF_CEP"), nullptr);
    entities::TLiberaTela libera{tela};
    auto* servico = dynamic_cast<TF_CEP*>(tela);
    if (!servico)
        throw Exception(QStringLiteral("A tela TF_CEP não está disponível."));
    // The code is chosen in the screen here rather than passed in. Besides the results of a
    // lookup, the caller handles -2, on which it leaves without touching the customer.
    const int r = servico->Pesquisa();
    *dados = {{QStringLiteral("CEP"), servico->Dados.CEP},
              {QStringLiteral("Endereco"), servico->Dados.Endereco},
              {QStringLiteral("Bairro"), servico->Dados.Bairro},
              {QStringLiteral("Municipio"), servico->Dados.Municipio},
              {QStringLiteral("UF"), servico->Dados.UF}};
    return r;
}

// Overwrites street, district, city and state, even with empty values when the service gave none.
// The caller must have put the customer in edit mode.
void TF_Entidade2_Cliente::PreencheCobrancaServico(const QVariantMap& dados)
{
    const QString endereco = dados.value(QStringLiteral("Endereco")).toString();
    const QString bairro = dados.value(QStringLiteral("Bairro")).toString();
    Campo("ENDERECO_COBRANCA")->SetAsString(endereco);
    Campo("BAIRRO_COBRANCA")->SetAsString(bairro);
    Campo("CIDADE_COBRANCA")->SetAsString(dados.value(QStringLiteral("Municipio")).toString());
    Campo("UF_COBRANCA")->SetAsString(dados.value(QStringLiteral("UF")).toString());
    // A street the service gave stays as given; an empty one is typed by the user.
    Estado(Controle(QStringLiteral("dbeEndereco")), endereco.isEmpty(), "white");
    Estado(Controle(QStringLiteral("dbeBairro")), bairro.isEmpty(), "white");
    // The service's data has no house number, so the user is taken there next.
    Controle(QStringLiteral("DBENUMERO"))->setFocus();
}

void TF_Entidade2_Cliente::dbeCEPExit(QObject*)
{
    // Leaving the edit while just browsing must not look anything up or change the customer.
    if (!EmEdicao())
        return;
    const QString cep = Campo("CEP_COBRANCA")->AsString();
    const bool estrangeiro = Campo("TIPO_PESSOA")->AsString() == QLatin1String("E");
    if (ServicoCep()) {
        QVariantMap dados;
        const int r = ServicoCepConsulta(cep, &dados);
        // For person type "E" an unknown code is accepted in silence and the address stays as
        // typed; for other types the exit is aborted with a warning.
        if (r == -1) {
            if (estrangeiro)
                return;
            MessageDlg(QStringLiteral("CEP não encontrado!"), MsgKind::Warning, kOK);
            Abort();
        }
        if (r != 0) {
            MessageDlg(QStringLiteral("Falha na Comunicação!"), MsgKind::Error, kOK);
            Abort();
        }
        PreencheCobrancaServico(dados);
        return;
    }
    // The local tables may know nothing about the code, so street and district are opened for
    // typing before the lookup.
    HabilitaEnderecoCobranca(true);
    // The street only when empty.
    if (!cep.isEmpty() && CEPCadastrado(cep) && Campo("ENDERECO_COBRANCA")->AsString().isEmpty())
        Campo("ENDERECO_COBRANCA")
            ->SetValue(
                BuscaCampo(QStringLiteral("TAVRO_FIN.CEP"), QStringLiteral("Logradouro"), QStringLiteral("CEP"), QString(), cep));
    // City and state.
    if (!qryCidade->Prepared())
        qryCidade->Prepare();
    // Closed first, so that the query runs again with the new code.
    qryCidade->Close();
    qryCidade->ParamByName(QStringLiteral("CEP")).SetAsString(cep);
    try {
        qryCidade->Open();
        const bool achou = !qryCidade->IsEmpty();
        // The setting decides what an unknown code does to city and state: with 1 both are
        // cleared, with another value they keep what they held. A code that is found fills them
        // either way.
        if (GetConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).toInt() != 1) {
            if (achou) {
                Campo("CIDADE_COBRANCA")->SetValue(qryCidade->FieldByName(QStringLiteral("DESCRICAO"))->Value());
                Campo("UF_COBRANCA")->SetValue(qryCidade->FieldByName(QStringLiteral("UF"))->Value());
            }
        } else {
            Campo("CIDADE_COBRANCA")->SetValue(achou ? qryCidade->FieldByName(QStringLiteral("DESCRICAO"))->Value() : QVariant());
            Campo("UF_COBRANCA")->SetValue(achou ? qryCidade->FieldByName(QStringLiteral("UF"))->Value() : QVariant());
        }
    } catch (...) {
        // The city query is closed on failure as well, and the error goes on to the caller.
        qryCidade->Close();
        throw;
    }
    qryCidade->Close();
    entities::AvisaCepInvalido(cep);
}

void TF_Entidade2_Cliente::dbeCEPKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // F3 goes through the button, so it obeys the button's enabled state and opens the same
    // search.
    if (key == Qt::Key_F3 && btnPesquisaCEPCobranca->isEnabled())
        btnPesquisaCEPCobranca->click();
}

void TF_Entidade2_Cliente::PesquisaCepLocal()
{
    Controle(QStringLiteral("dbeCEP"))->setFocus();
    auto* pesquisa = TForm::Create<TF_PesquisaGlobal5>(this);
    entities::TLiberaTela libera{pesquisa};
    const QVariant escolhido = pesquisa->Open(QString::fromUtf8(kSqlPesquisaCep), 1, 3, 1, pgWordSearch, QString());
    // Leaving the search without a choice keeps both the code and the edit mode unchanged.
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    if (!EmEdicao())
        qryCliente->Edit();
    Campo("CEP_COBRANCA")->SetAsString(escolhido.toString());
    // Setting the field does not make the user leave the edit, so the exit's lookup is called
    // directly to fill the address.
    dbeCEPExit(nullptr);
}

void TF_Entidade2_Cliente::btnPesquisaCEPCobrancaClick(QObject*)
{
    if (!btnPesquisaCEPCobranca->isEnabled())
        return;
    if (!ServicoCep()) {
        PesquisaCepLocal();
        return;
    }
    QVariantMap dados;
    const int r = ServicoCepPesquisa(&dados);
    // Tested before Edit, so that giving up does not put the customer into edit mode.
    if (r == -2)
        return;
    if (!EmEdicao())
        qryCliente->Edit();
    QWidget* cep = Controle(QStringLiteral("dbeCEP"));
    if (r == -1) {
        // As on exit, person type "E" gets no warning. The handler returns in both cases and the
        // address fields keep their values.
        if (Campo("TIPO_PESSOA")->AsString() != QLatin1String("E")) {
            MessageDlg(QStringLiteral("CEP não encontrado!"), MsgKind::Warning, kOK);
            if (cep->isEnabled() && cep->isVisible())
                cep->setFocus();
        }
        return;
    }
    if (r != 0) {
        MessageDlg(QStringLiteral("Falha na Comunicação!"), MsgKind::Error, kOK);
        cep->setFocus();
        return;
    }
    // The search already brought the address, so it is written from the same map and no second
    // lookup through dbeCEPExit is needed.
    Campo("CEP_COBRANCA")->SetAsString(dados.value(QStringLiteral("CEP")).toString());
    PreencheCobrancaServico(dados);
}

void TF_Entidade2_Cliente::sbPesquisaCEPClick(QObject*)
{
    // Chooses from the local tables even when ServicoCep is on; dbeCEPExit then completes the
    // address from whichever source is active.
    PesquisaCepLocal();
}
