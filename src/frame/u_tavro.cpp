// General database routines and the per-user screen preferences.

#include "frame/u_tavro.h"

#include "frame/u_tavro_interno.h"
#include "platform/core/exceptions.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QWidget>

#include <functional>

namespace {

const QString kDatabase = QStringLiteral("Data_Base");

// A query on the library's database holding the given lines.
class Consulta {
public:
    explicit Consulta(std::initializer_list<QString> linhas)
    {
        m_query.SetDatabaseName(kDatabase);
        for (const QString& l : linhas)
            m_query.SQL().Add(l);
    }
    TQuery* operator->() { return &m_query; }
    TQuery& operator*() { return m_query; }

private:
    TQuery m_query;
};

void montaBusca(TQuery& q, const QString& tabela, const QString& campos, const QString& campoChave, const QString& filtro)
{
    q.SetDatabaseName(kDatabase);
    for (const QString& linha : tavro::frame::LinhasBusca(tabela, campos, campoChave, filtro))
        q.SQL().Add(linha);
}

}  // namespace

QVariant BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave, const QString& filtro,
                    const QVariant& valorChave)
{
    TQuery q;
    montaBusca(q, tabela, campo, campoChave, filtro);
    q.ParamByName(QStringLiteral("1")).SetAsString(tavro::frame::ChaveComoTexto(valorChave));
    q.Open();
    if (q.IsEmpty() || q.FieldCount() == 0)
        return QVariant();
    return q.Fields(0)->Value();
}

std::unique_ptr<TParams> BuscaRegistro(const QString& tabela, const QString& campos, const QString& campoChave,
                                       const QString& filtro, const QVariant& valorChave)
{
    TQuery q;
    montaBusca(q, tabela, campos, campoChave, filtro);
    q.ParamByName(QStringLiteral("1")).SetValue(valorChave);
    q.Open();
    if (q.IsEmpty())
        return nullptr;
    auto result = std::make_unique<TParams>();
    for (int i = 0; i < q.FieldCount(); ++i) {
        const TField* f = q.Fields(i);
        TParam& p = result->CreateParam(f->DataType(), f->FieldName(), ptInputOutput);
        p.SetValue(f->IsNull() ? QString() : f->AsString());
    }
    return result;
}

QVariant GetConfiguracao(const QString& coluna)
{
    tavro::frame::CheckName(coluna);
    Consulta q{QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TAVRO.CONFIG_TAVRO")};
    q->Open();
    if (q->IsEmpty())
        return QVariant();
    return q->FieldByName(coluna.section(QLatin1Char('.'), -1))->Value();
}

QVariant GetEmpresaAtual()
{
    Consulta q{QStringLiteral("select pkg_tavro.get_empresa() EMPRESA from dual")};
    q->Open();
    return QVariant(q->FieldByName(QStringLiteral("EMPRESA"))->AsInteger());
}

QString GetNomeEmpresa(double empresa)
{
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    Consulta q{QStringLiteral("select RAZAO_SOCIAL NOME from TAVRO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")};
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q->Open();
    if (q->IsEmpty())
        return QString();
    return q->FieldByName(QStringLiteral("NOME"))->AsString().toUpper();
}

bool ConexaoPerdida(const std::exception& e)
{
    const auto* banco = dynamic_cast<const EDatabaseError*>(&e);
    return banco && !banco->LostConnection().isEmpty();
}

std::unique_ptr<QImage> GetLogotipoEmpresa()
{
    try {
        Consulta q{QStringLiteral("SELECT LOGOTIPO FROM TAVRO_FIS.EMPRESA"),
                   QStringLiteral(" WHERE CODIGO_EMPRESA = pkg_tavro.get_empresa()")};
        q->Open();
        if (q->IsEmpty())
            return nullptr;
        const TField* f = q->FieldByName(QStringLiteral("LOGOTIPO"));
        if (f->IsNull())
            return nullptr;
        const auto* blob = dynamic_cast<const TBlobField*>(f);
        const QByteArray bytes = blob ? blob->AsBytes() : f->Value().toByteArray();
        auto image = std::make_unique<QImage>();
        if (!image->loadFromData(bytes) || image->isNull())
            return nullptr;
        return image;
    } catch (const std::exception&) {
        return nullptr;
    }
}

QString GetRamoAtividade(double empresa)
{
    Consulta q{QStringLiteral("SELECT RAMO_ATIVIDADE FROM TAVRO_FIS.EMPRESA "),
               QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")};
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
    q->Open();
    if (q->IsEmpty())
        return QString();
    return q->FieldByName(QStringLiteral("RAMO_ATIVIDADE"))->AsString();
}

double GetSequencia(const QString& sequencia)
{
    const QString nome = tavro::frame::TrimControls(sequencia);
    const QString erro = QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!");
    try {
        tavro::frame::CheckName(nome);
        // The name travels as a value: the server resolves it as a sequence.
        Consulta q{QStringLiteral("SELECT nextval(CAST(:SEQUENCIA AS regclass)) SEQUENCIAL FROM DUAL")};
        q->ParamByName(QStringLiteral("SEQUENCIA")).SetAsString(nome);
        q->Open();
        return q->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const std::exception& e) {
        if (ConexaoPerdida(e))
            throw;
        throw Exception(erro);
    }
}

QDateTime GetDataServidor()
{
    // The server's clock at the moment of the call (not the transaction's start), to the second.
    Consulta q{QStringLiteral("SELECT CAST(clock_timestamp() AS timestamp(0)) \"Data\" FROM DUAL")};
    q->Open();
    return q->FieldByName(QStringLiteral("Data"))->AsDateTime();
}

QString GetUsuario()
{
    // The login user, as SET ROLE changes current_user.
    Consulta q{QStringLiteral("select upper(session_user) \"USER\" from dual")};
    q->Open();
    return q->FieldByName(QStringLiteral("USER"))->AsString();
}

bool UsuarioTemRole(const QString& role)
{
    Consulta q{QStringLiteral("SELECT u.rolname USERNAME, u.oid USER_ID"),
               QStringLiteral("    FROM pg_catalog.pg_roles u"),
               QStringLiteral("    WHERE exists (select * from pg_catalog.pg_auth_members privs, pg_catalog.pg_roles role"),
               QStringLiteral("                          where privs.member = u.oid"),
               QStringLiteral("                            and privs.roleid = role.oid"),
               QStringLiteral("                            and upper(role.rolname) = upper(:ROLE))"),
               QStringLiteral("      AND u.rolname = session_user")};
    q->ParamByName(QStringLiteral("ROLE")).SetAsString(role);
    q->Open();
    return !q->IsEmpty();
}

bool CategoriaPedidoAtiva(double categoria)
{
    using namespace tavro::ui;
    if (categoria == 0)
        return true;
    Consulta q{QStringLiteral(" Select Ativa "), QStringLiteral("   from tavro_ven.categoria_pedido "),
               QStringLiteral("  where sequencial_categoria_pedido = :sequencial_categoria_pedido")};
    q->ParamByName(QStringLiteral("sequencial_categoria_pedido")).SetAsFloat(categoria);
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (q->FieldByName(QStringLiteral("Ativa"))->AsInteger() == 0) {
        MessageBox(QStringLiteral("Atenção! Esta categoria está desativada!"), QStringLiteral("Atenção"), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

double LayoutExportacaoAtivo(double idLayout)
{
    Consulta q{QStringLiteral("SELECT ativo FROM tavro_ven.layout_exp WHERE id_layout_exp = :id_layout_exp")};
    q->ParamByName(QStringLiteral("id_layout_exp")).SetAsFloat(idLayout);
    q->Open();
    if (q->IsEmpty())
        return 0;
    return q->FieldByName(QStringLiteral("ativo"))->AsFloat();
}

// ----- preferences

namespace {

// Every check box inside the container, at any depth.
void visitaCheckBoxes(QWidget* container, const std::function<void(QCheckBox*)>& visita)
{
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(w); box && tavro::frame::IsPlainCheckBox(box))
            visita(box);
        else
            visitaCheckBoxes(w, visita);
    }
}

}  // namespace

void SalvaPreferencias(const QString& tela, QWidget* container)
{
    tavro::frame::IniText ini;
    if (container)
        visitaCheckBoxes(container, [&ini](QCheckBox* box) {
            ini.SetValue(box->objectName(), QStringLiteral("Checked"),
                         box->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        });
    // One row per user and screen: updated when it exists, inserted otherwise, in one statement.
    Consulta q{QStringLiteral("INSERT INTO TAVRO.PREFERENCIA_USUARIO ( "),
               QStringLiteral("     ID_PREFERENCIA_USUARIO, "),
               QStringLiteral("     USERNAME, "),
               QStringLiteral("     FORM, "),
               QStringLiteral("     PREFERENCIA) "),
               QStringLiteral("   VALUES ( "),
               QStringLiteral("     nextval('tavro.sq_preferencia_usuario'), "),
               QStringLiteral("     upper(session_user), "),
               QStringLiteral("     :FORM, "),
               QStringLiteral("     :PREFERENCIA "),
               QStringLiteral("   ) "),
               QStringLiteral(" ON CONFLICT (USERNAME, FORM) DO UPDATE "),
               QStringLiteral("     SET PREFERENCIA = EXCLUDED.PREFERENCIA ")};
    q->ParamByName(QStringLiteral("FORM")).SetAsString(tela);
    q->ParamByName(QStringLiteral("PREFERENCIA")).SetAsBlob(ini.Text().toUtf8());
    try {
        q->ExecSQL();
    } catch (EDatabaseError& e) {
        // The clerk reads which preferences were not kept, and why; a lost connection stays one. The
        // screen is closing: nothing is to be repeated, and a lost commit's answer met here is said
        // without its word on the action it stopped.
        const QString nome =
            container && !container->window()->windowTitle().isEmpty() ? container->window()->windowTitle() : tela;
        const QString naoSalvas = QStringLiteral("As preferências da tela \"%1\" não foram salvas").arg(nome);
        if (e.LostConnection().isEmpty())
            e.SetMessage(naoSalvas + QStringLiteral(".\r\r") + e.Message());
        else if (e.CommitOutcome() == TCommitOutcome::Stored || e.CommitOutcome() == TCommitOutcome::Unknown)
            e.SetMessage(naoSalvas + QStringLiteral(".\r\r") + CommitOutcomeNote(e.CommitOutcome()));
        else
            e.SetMessage(naoSalvas + QStringLiteral(": a conexão com o banco de dados foi perdida."));
        throw;
    }
}

void CarregaPreferencias(const QString& tela, QWidget* container)
{
    Consulta q{QStringLiteral("SELECT P.PREFERENCIA "), QStringLiteral("  FROM TAVRO.PREFERENCIA_USUARIO P "),
               QStringLiteral(" WHERE P.USERNAME = upper(session_user) "), QStringLiteral("   AND P.FORM = :FORM ")};
    q->ParamByName(QStringLiteral("FORM")).SetAsString(tela);
    q->Open();
    QByteArray texto;
    if (!q->IsEmpty()) {
        const TField* f = q->FieldByName(QStringLiteral("PREFERENCIA"));
        const auto* blob = dynamic_cast<const TBlobField*>(f);
        texto = blob ? blob->AsBytes() : f->Value().toByteArray();
    }
    // The text is read in memory: no file is written to the shared temporary folder.
    const tavro::frame::IniText ini(QString::fromUtf8(texto));
    if (!container)
        return;
    visitaCheckBoxes(container, [&ini](QCheckBox* box) {
        const std::optional<QString> valor = ini.Value(box->objectName(), QStringLiteral("Checked"));
        if (!valor)
            return;
        if (const std::optional<bool> marcado = tavro::frame::ParseBool(*valor))
            box->setChecked(*marcado);
    });
}
