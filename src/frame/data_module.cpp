#include "frame/data_module.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/db/bound_statement.h"
#include "platform/db/database.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/i18n/localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// "DEFAULT COMPANY" as a number with the library's decimal comma; 1 when missing or not a number.
double companyParameter(const TDatabase& database)
{
    QString text = database.Params().Values(QStringLiteral("DEFAULT COMPANY")).trimmed();
    text.remove(QLatin1Char('.'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 1.0;
}

void setEmpresa(double empresa)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().Add(QStringLiteral("SELECT pkg_tavro.set_empresa(:empresa)"));
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q->ExecSQL();
}

}  // namespace

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1 = new TDatabase(this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->SetDatabaseName(QStringLiteral("Data_Base"));
    Database1->SetLoginPrompt(false);
    Database1->Params().SetText(QStringLiteral("DEFAULT COMPANY=1"));
    Database1->AfterConnect = [this](TDatabase* db) { Database1AfterConnect(db); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    if (Database1 && Database1->Handle())
        Database1->DetachHandle();
}

void TDataModule_Library::DataModuleCreate()
{
    m_localizerActive = LoadLocalizer(Localizer());
}

void TDataModule_Library::Database1AfterConnect(TDatabase* database)
{
    // The password is never in a statement's text, the server's log or an error message.
    tavro::db::EnableApplicationRole(database->Connection(), tavro::rolePassword());
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(database->DatabaseName());
    q->SQL().Add(QStringLiteral("SELECT tavro.set_nls_parameters()"));
    q->ExecSQL();
    q->SQL().Clear();
    q->SQL().Add(QStringLiteral("SELECT pkg_tavro.set_empresa(:empresa)"));
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(companyParameter(*database));
    q->ExecSQL();
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    setEmpresa(empresa);
}
