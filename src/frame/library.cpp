#include "frame/library.h"

#include "frame/data_module.h"
#include "frame/export_api.h"
#include "frame/pasta_sessao.h"
#include "frame/u_erro.h"
#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global2.h"
#include "framework/c_pesquisa_global5.h"
#include "framework/c_pesquisa_global5_report.h"
#include "framework/u_processar_contabilizacao_inconsistencia.h"
#include "platform/ui/application.h"
#include "platform/i18n/dispatcher.h"
#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/format_settings.h"
#include "services/registro_sessao.h"

#include <QStringList>

#include <memory>

TF_Erro* F_Erro = nullptr;

namespace tavro::frame {

namespace {

template <class T> void release(T*& object)
{
    T* p = object;
    object = nullptr;
    delete p;
}

// Forms are freed through Free, so that their destroy event runs.
template <class T> void releaseForm(T*& form)
{
    T* p = form;
    form = nullptr;
    if (p)
        p->Free();
}

}  // namespace

void StartupBlock()
{
    using tavro::ui::TForm;
    // Copies of opened files that a session which ended without LibExit left behind.
    RemovePastasAbandonadas();
    F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(nullptr);
    F_PesquisaGlobal2 = TForm::Create<TF_PesquisaGlobal2>(nullptr);
    F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
    // Never freed by LibExit: it stays with the application until the process ends.
    if (!F_PesquisaGlobal5Report)
        F_PesquisaGlobal5Report = TForm::Create<TF_PesquisaGlobal5Report>(nullptr);
    F_Erro = TForm::Create<TF_Erro>(nullptr);
    F_Erro->OnContabilOnline = [](QObject*, const QString&) { ProcessarContabilizacaoInconsistencia(); };
    DataModule_Library = new TDataModule_Library();
    FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void LeParametrosSessao(QString& parametros)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().Add(QStringLiteral("select * from tavro.tavro_session where name like '*BDE*%' order by n_value"));
    q->Open();
    QStringList lines;
    for (q->First(); !q->Eof(); q->Next()) {
        QString name = q->FieldByName(QStringLiteral("NAME"))->AsString();
        name.remove(QStringLiteral("*BDE*"));
        lines << name + QLatin1Char('=') + q->FieldByName(QStringLiteral("C_VALUE"))->AsString();
    }
    q->Close();
    q->SQL().Clear();
    q->SQL().Add(QStringLiteral("delete from tavro.tavro_session where name like '*BDE*%'"));
    q->ExecSQL();
    parametros = lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void DBSync(TDbHandle* handle)
{
    if (!DataModule_Library || !F_Erro)
        throw Exception(QStringLiteral("DBSync: the library's start-up objects do not exist."));
    // The session is refused, nothing handed over, while a setting or tavro.ini is refused; the
    // bindings that read settings register once they are known good.
    checkInstallationSettings();
    tavro::services::RegistraNaSessao();
    F_Erro->Install();
    TDatabase* db = DataModule_Library->Database1;
    db->CloseDataSets();
    db->Close();
    db->AttachHandle(handle);
    QString parametros;
    LeParametrosSessao(parametros);
    db->DetachHandle();
    db->Params().SetText(parametros);
    db->AttachHandle(handle);
    bool ok = false;
    const int language = db->Params().Values(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    LangDispatcher().SetActiveLanguage(ok ? language : 1);
}

void RefuseWhileSettingsRefused()
{
    checkInstallationSettings();
}

namespace {
QList<void (*)()>& finalizacoes()
{
    static QList<void (*)()> lista;
    return lista;
}
}  // namespace

void AoFinalizar(void (*libera)())
{
    if (libera && !finalizacoes().contains(libera))
        finalizacoes().append(libera);
}

void LibExit()
{
    for (auto libera : finalizacoes())
        libera();
    releaseForm(F_PesquisaGlobal);
    releaseForm(F_PesquisaGlobal2);
    releaseForm(F_PesquisaGlobal5);
    releaseForm(F_Erro);
    // The hook is code of this library, which the host unloads next; so are the undos the
    // database layer holds of its screens' datasets.
    tavro::ui::Application().OnException = nullptr;
    TDatabase::ReleaseLibraryWork();
    release(DataModule_Library);
    RemovePastaSessao();
}

int ActiveLanguage()
{
    return LangDispatcher().ActiveLanguage();
}

}  // namespace tavro::frame
