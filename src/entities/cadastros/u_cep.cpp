#include "entities/cadastros/u_cep.h"

#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/fw_controls.h"
#include "platform/core/settings.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbgrid.h"
#include "services/other/ws_cep.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;
using namespace tavro::framework;

namespace {

// Opened by class name from the screens that look up postal codes.
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_CEP"),
                                               [](QWidget* owner) { return TForm::Create<TF_CEP>(owner); });

// A dash before the sixth character of a non-empty code.
QString comTraco(const QString& cep)
{
    return cep.isEmpty() ? cep : cep.left(5) + u'-' + cep.mid(5);
}

TEdit* novoEdit(QWidget* form, const char* name)
{
    auto* e = new TEdit(form);
    e->setObjectName(QString::fromLatin1(name));
    e->SetCharCase(TEditCharCase::ecUpperCase);
    return e;
}

}  // namespace

TF_CEP::TF_CEP(QWidget* owner) : TForm(owner)
{
    QVBoxLayout* layout = PreparaForm(this, "F_CEP", QStringLiteral("Pesquisa CEP"), 640, 420);
    QWidget* bar = NovoPainelToolBar(this, layout);
    B_OK = NovoSpeedButton(bar, "B_OK", QStringLiteral("&OK"));
    B_Cancela = NovoSpeedButton(bar, "B_Cancela", QStringLiteral("&Cancela"));
    NovoSeparador(bar, "ToolButton1");
    B_Localiza = NovoSpeedButton(bar, "B_Localiza", QStringLiteral("&Localizar"));
    FechaToolBar(bar);

    auto* filtros = new QWidget(this);
    auto* grid = new QGridLayout(filtros);
    edtUf = novoEdit(this, "edtUf");
    edtUf->setMaxLength(2);
    edtMunic = novoEdit(this, "edtMunic");
    edtEnd = novoEdit(this, "edtEnd");
    edtBairro = novoEdit(this, "edtBairro");
    spnLimite = new QSpinBox(this);
    spnLimite->setObjectName(QStringLiteral("spnLimite"));
    spnLimite->setRange(INT_MIN, INT_MAX);
    spnLimite->setValue(30);
    grid->addWidget(new QLabel(QStringLiteral("UF"), filtros), 0, 0);
    grid->addWidget(edtUf, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Município"), filtros), 0, 1);
    grid->addWidget(edtMunic, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Limite"), filtros), 0, 2);
    grid->addWidget(spnLimite, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Endereço"), filtros), 2, 0, 1, 2);
    grid->addWidget(edtEnd, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Bairro"), filtros), 2, 2);
    grid->addWidget(edtBairro, 3, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(filtros);

    CDS = new TClientDataSet(this);
    CDS->SetName(QStringLiteral("CDS"));
    CDS->AddFieldDef(QStringLiteral("Cep"), ftString, 20);
    CDS->AddFieldDef(QStringLiteral("Endereco"), ftString, 100);
    CDS->AddFieldDef(QStringLiteral("Bairro"), ftString, 100);
    CDS->AddFieldDef(QStringLiteral("Municipio"), ftString, 100);
    CDS->AddFieldDef(QStringLiteral("Uf"), ftString, 20);
    DS = new TDataSource(this);
    DS->setObjectName(QStringLiteral("DS"));
    DS->SetDataSet(CDS);
    cxGrid1 = new TDBGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->SetDataSource(DS);
    cxGrid1->SetReadOnly(true);
    cxGrid1->SetRowSelect(true);
    cxGrid1->AddColumn(QStringLiteral("Cep"), QStringLiteral("CEP"), 80);
    cxGrid1->AddColumn(QStringLiteral("Endereco"), QStringLiteral("Endereco"), 220);
    cxGrid1->AddColumn(QStringLiteral("Bairro"), QStringLiteral("Bairro"), 130);
    cxGrid1->AddColumn(QStringLiteral("Municipio"), QStringLiteral("Municipio"), 130);
    cxGrid1->AddColumn(QStringLiteral("Uf"), QStringLiteral("UF"), 40);
    for (int i = 0; i < cxGrid1->ColumnCount(); ++i)
        cxGrid1->Columns(i)->ReadOnly = true;
    cxGrid1->ColumnsChanged();
    layout->addWidget(cxGrid1, 1);
    CDS->CreateDataSet();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = NovoMenuItem(PopupMenu1, "Pesquisar1", QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3));
    OK1 = NovoMenuItem(PopupMenu1, "OK1", QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = NovoMenuItem(PopupMenu1, "Cancela1", QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    AttachPopupMenu(this, PopupMenu1);

    Q_CEP = new TQuery(this);
    Q_CEP->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_CEP->SQL().SetText(QStringLiteral("select cep from tavro_fin.cep\nwhere cep = :cep"));
    Q_Cidade = new TQuery(this);
    Q_Cidade->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Cidade->SQL().SetText(
        QStringLiteral("select id_cidade from tavro_fin.cidade\nwhere uf = :uf\n  and descricao = :descricao"));

    on(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(B_OK); });
    on(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_CancelaClick(B_Cancela); });
    on(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(B_Localiza); });
    on(Pesquisar1, &QAction::triggered, this, [this](bool) { Pesquisar1Click(Pesquisar1); });
    on(OK1, &QAction::triggered, this, [this](bool) { OK1Click(OK1); });
    on(Cancela1, &QAction::triggered, this, [this](bool) { Cancela1Click(Cancela1); });
    cxGrid1->OnDblClick = [this](QObject* sender) { cxGrid1DBTableView1DblClick(sender); };
}

TF_CEP::~TF_CEP() = default;

QString TF_CEP::HashAut()
{
    return installationSetting("TAVRO_CEP_HASH", QStringLiteral("cep/hash"));
}
QString TF_CEP::InfoCliente()
{
    return installationSetting("TAVRO_CEP_INFO", QStringLiteral("cep/info"));
}

void TF_CEP::Inicializa()
{
    Dados = TDadosCEP{};
}

int TF_CEP::Consulta(const QString& pCEP)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9]{5}-[0-9]{3}$"));
    if (!forma.match(pCEP).hasMatch())
        return -1;
    int resultado = 9;
    try {
        Inicializa();
        const QString cep = QString(pCEP).remove(5, 1);
        auto proxy = services::GetISDMCep(false, QString(), nullptr);
        const QString info = InfoCliente();
        const QString hash = HashAut();
        services::CepStructArray lista = proxy->ConsultaCep(hash, cep, info);
        if (lista.empty())
            return -1;
        const services::CepStruct& c = *lista.front();
        Dados.CodigoMunicipio = c.GetString(u"cod_munic");
        Dados.CEP = comTraco(c.GetString(u"cep"));
        Dados.Endereco = c.GetString(u"endereco");
        Dados.UF = c.GetString(u"uf");
        Dados.Municipio = c.GetString(u"nome_munic");
        Dados.Bairro = c.GetString(u"bairro");
        SincronizaTabelas();
        resultado = 0;
    } catch (const std::exception& e) {
        // Every failure of the service or of the tables is the result 9; a lost connection is said
        // as it is, not as a postal code not found.
        if (ConexaoPerdida(e))
            throw;
    }
    return resultado;
}

void TF_CEP::SincronizaTabelas()
{
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!db)
        throw Exception(QStringLiteral("Banco de dados \"Data_Base\" não encontrado."));
    // City and postal code stand or fall together, inside the caller's transaction.
    db->RunInSavepoint([&] {
        Q_Cidade->Close();
        Q_Cidade->ParamByName(QStringLiteral("uf")).SetAsString(Dados.UF);
        Q_Cidade->ParamByName(QStringLiteral("descricao")).SetAsString(Dados.Municipio);
        Q_Cidade->Open();
        if (!Q_Cidade->IsEmpty()) {
            Dados.IDCidade = Q_Cidade->FieldByName(QStringLiteral("ID_CIDADE"))->AsFloat();
        } else {
            Dados.IDCidade = GetSequencia(QStringLiteral("TAVRO_FIN.SQ_CIDADE"));
            bool numero = false;
            const qlonglong ibge = Dados.CodigoMunicipio.trimmed().toLongLong(&numero);
            if (!numero)
                throw Exception(QStringLiteral("\"%1\" não é um código de município válido.").arg(Dados.CodigoMunicipio));
            TQuery ins;
            ins.SetDatabaseName(QStringLiteral("Data_Base"));
            ins.SQL().SetText(
                QStringLiteral("insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf, "
                               "codigo_municipio_ibge)\nvalues\n(:id_cidade, :codigo, :descricao, :uf, "
                               ":codigo_municipio_ibge)"));
            ins.ParamByName(QStringLiteral("id_cidade")).SetAsFloat(Dados.IDCidade);
            ins.ParamByName(QStringLiteral("codigo")).SetAsFloat(Dados.IDCidade);
            ins.ParamByName(QStringLiteral("descricao")).SetAsString(Dados.Municipio);
            ins.ParamByName(QStringLiteral("uf")).SetAsString(Dados.UF);
            ins.ParamByName(QStringLiteral("codigo_municipio_ibge")).SetAsFloat(double(ibge));
            ins.ExecSQL();
        }
        Q_Cidade->Close();
        Q_CEP->Close();
        Q_CEP->ParamByName(QStringLiteral("cep")).SetAsString(Dados.CEP);
        Q_CEP->Open();
        const bool existe = !Q_CEP->IsEmpty();
        Q_CEP->Close();
        if (existe)
            return;
        TQuery ins;
        ins.SetDatabaseName(QStringLiteral("Data_Base"));
        ins.SQL().SetText(
            QStringLiteral("insert into tavro_fin.cep (cep, logradouro, codigo_cidade, bairro)\nvalues\n"
                           "(:cep, :logradouro, :codigo_cidade, :bairro)"));
        ins.ParamByName(QStringLiteral("cep")).SetAsString(Dados.CEP);
        ins.ParamByName(QStringLiteral("logradouro")).SetAsString(Dados.Endereco);
        ins.ParamByName(QStringLiteral("codigo_cidade")).SetAsFloat(Dados.IDCidade);
        ins.ParamByName(QStringLiteral("bairro")).SetAsString(Dados.Bairro);
        ins.ExecSQL();
    });
}

int TF_CEP::Pesquisa()
{
    if (ShowModal() != mrOk)
        return -2;
    const QString cep = CDS->IsEmpty() ? QString() : CDS->FieldByName(QStringLiteral("Cep"))->AsString();
    return Consulta(cep);
}

void TF_CEP::B_LocalizaClick(QObject*)
{
    HourGlass wait;
    auto proxy = services::GetISDMCep(false, QString(), nullptr);
    const QString info = InfoCliente();
    const QString hash = HashAut();
    services::CepStructArray lista = proxy->ConsultaEndereco(hash, edtEnd->Text(), edtBairro->Text(), edtMunic->Text(),
                                                             edtUf->Text(), spnLimite->value(), info);
    CDS->DisableControls();
    CDS->Close();
    CDS->CreateDataSet();
    for (const auto& c : lista) {
        CDS->Append();
        CDS->FieldByName(QStringLiteral("Cep"))->SetAsString(comTraco(c->GetString(u"cep")));
        CDS->FieldByName(QStringLiteral("Endereco"))->SetAsString(c->GetString(u"endereco"));
        CDS->FieldByName(QStringLiteral("Bairro"))->SetAsString(c->GetString(u"bairro"));
        CDS->FieldByName(QStringLiteral("Municipio"))->SetAsString(c->GetString(u"nome_munic"));
        CDS->FieldByName(QStringLiteral("Uf"))->SetAsString(c->GetString(u"uf"));
        CDS->Post();
    }
    CDS->First();
    CDS->EnableControls();
    cxGrid1->setFocus();
}

void TF_CEP::B_OKClick(QObject*)
{
    SetModalResult(mrOk);
}
void TF_CEP::B_CancelaClick(QObject*)
{
    SetModalResult(mrCancel);
}
void TF_CEP::cxGrid1DBTableView1DblClick(QObject*)
{
    B_OK->click();
}
void TF_CEP::OK1Click(QObject*)
{
    B_OK->click();
}
void TF_CEP::Pesquisar1Click(QObject*)
{
    B_Localiza->click();
}
void TF_CEP::Cancela1Click(QObject*)
{
    B_Cancela->click();
}
