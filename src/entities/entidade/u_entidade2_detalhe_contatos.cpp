// Phones and e-mails: the number checks of the three phone fields, and the phone and e-mail lists,
// each row written at once in the screen's transaction.

#include "entities/entidade/u_entidade2_detalhe.h"

#include "entities/componentes.h"

#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

using namespace tavro;

namespace {
struct TipoTelefone {
    const char* codigo;
    const char* descricao;
};
const TipoTelefone kTiposTelefone[] = {{"PR", "Principal"}, {"CO", "Comercial"}, {"RS", "Residencial"}, {"CE", "Celular"},
                                       {"OU", "Outros"},    {"RC", "Recado"},    {"FX", "Fax"}};

// Writes the cached change at once and empties the cache.
void aplica(TDataSet* d)
{
    d->ApplyUpdates();
    d->CommitUpdates();
}
}  // namespace

void TF_Entidade2_Detalhe::criaContatos()
{
    // Phones.
    QStringList casos;
    for (const TipoTelefone& t : kTiposTelefone)
        casos << QStringLiteral("WHEN '%1' THEN '%2'").arg(QString::fromLatin1(t.codigo), QString::fromLatin1(t.descricao));
    Q_Telefones = entities::NovaQuery(
        this, "Q_Telefones",
        QStringLiteral("SELECT /*PRG# 4370*/ T.*,\n       CAST(CASE T.TIPO_TELEFONE ") + casos.join(QLatin1Char(' ')) +
            QStringLiteral(" END AS VARCHAR(11)) DESCRICAO_TIPO\n  FROM TAVRO_VEN.TELEFONE_ENTIDADE T\n"
                           " WHERE T.ID_ENTIDADE = :ID_ENTIDADE"));
    Q_Telefones->ParamByName(QStringLiteral("ID_ENTIDADE")).SetDataType(ftFloat);
    Q_Telefones->SetCachedUpdates(true);
    Upd_Telefones = new TUpdateSQL(this);
    Upd_Telefones->ModifySQL().SetText(
        QStringLiteral("update TAVRO_VEN.TELEFONE_ENTIDADE\nset\n  TIPO_TELEFONE = :TIPO_TELEFONE,\n"
                       "  DDI = :DDI,\n  DDD = :DDD,\n  NUMERO_TELEFONE = :NUMERO_TELEFONE\nwhere\n"
                       "  ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE"));
    Upd_Telefones->InsertSQL().SetText(
        QStringLiteral("insert into TAVRO_VEN.TELEFONE_ENTIDADE\n"
                       "  (ID_TELEFONE_ENTIDADE, ID_ENTIDADE, TIPO_TELEFONE, DDI, DDD, NUMERO_TELEFONE)\n"
                       "values\n  (:ID_TELEFONE_ENTIDADE, :ID_ENTIDADE, :TIPO_TELEFONE, :DDI, :DDD, :NUMERO_TELEFONE)"));
    Upd_Telefones->DeleteSQL().SetText(
        QStringLiteral("delete from TAVRO_VEN.TELEFONE_ENTIDADE\nwhere\n"
                       "  ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE"));
    Q_Telefones->SetUpdateObject(Upd_Telefones);
    DTS_Telefones = new TDataSource(this);
    DTS_Telefones->SetDataSet(Q_Telefones);
    Q_Telefones->AfterInsert = [this](TDataSet* d) {
        d->FieldByName(QStringLiteral("ID_TELEFONE_ENTIDADE"))
            ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_TELEFONE_ENTIDADE")));
        d->FieldByName(QStringLiteral("ID_ENTIDADE"))->SetValue(qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value());
    };
    Q_Telefones->BeforePost = [this](TDataSet* d) {
        if (EmEdicaoEntidade() && !GravaEntidade())
            throw EAbort();
        const QString descricao = d->FieldByName(QStringLiteral("DESCRICAO_TIPO"))->AsString();
        for (const TipoTelefone& t : kTiposTelefone)
            if (descricao == QLatin1String(t.descricao)) {
                d->FieldByName(QStringLiteral("TIPO_TELEFONE"))->SetAsString(QString::fromLatin1(t.codigo));
                return;
            }
        ui::MessageDlg(QStringLiteral("Tipo de Telefone inválido!"), ui::MsgKind::Error, ui::kOK);
        throw EAbort();
    };
    Q_Telefones->AfterPost = aplica;
    Q_Telefones->AfterDelete = aplica;

    auto* telefones = new QGroupBox(QStringLiteral("Telefones"), TabSheet3);
    auto* lt = new QVBoxLayout(TabSheet3);
    lt->addWidget(telefones);
    auto* vt = new QVBoxLayout(telefones);
    auto* bt = new QHBoxLayout;
    B_Adiciona = entities::NovoBotao(telefones, "B_Adiciona", QStringLiteral("&Adiciona"), QStringLiteral("Inclui Itens Pedido"));
    B_Exclui = entities::NovoBotao(telefones, "B_Exclui", QStringLiteral("E&xclui"), QStringLiteral("Exclui Itens Pedido"));
    bt->addWidget(B_Adiciona);
    bt->addWidget(B_Exclui);
    bt->addStretch();
    vt->addLayout(bt);
    cc = new ui::TDBGrid(telefones);
    cc->setObjectName(QStringLiteral("cc"));
    QStringList descricoes;
    for (const TipoTelefone& t : kTiposTelefone)
        descricoes << QString::fromLatin1(t.descricao);
    ui::TColumn* tipo = cc->AddColumn(QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"), 110);
    tipo->Kind = ui::TColumnKind::ckComboBox;
    tipo->Items = descricoes;
    cc->AddColumn(QStringLiteral("DDI"), QStringLiteral("DDI"), 50);
    cc->AddColumn(QStringLiteral("DDD"), QStringLiteral("DDD"), 50);
    ui::TColumn* numero = cc->AddColumn(QStringLiteral("NUMERO_TELEFONE"), QStringLiteral("Número"), 140);
    numero->OnValidate = [this](ui::TColumn*, const QVariant& v) { ValidaTelefone(1, v.toString(), QLatin1Char('T')); };
    cc->ColumnsChanged();
    cc->SetNewItemRow(true);
    cc->SetDataSource(DTS_Telefones);
    vt->addWidget(cc, 1);
    if (Adiciona1)
        ui::on(Adiciona1, &QAction::triggered, this, [this](bool) { B_AdicionaClick(Adiciona1); });
    if (Modifica1)
        Modifica1->setEnabled(false);
    if (Exclui1)
        ui::on(Exclui1, &QAction::triggered, this, [this](bool) { B_ExcluiClick(Exclui1); });
    ui::on(B_Adiciona, &QToolButton::clicked, this, [this](bool) { B_AdicionaClick(B_Adiciona); });
    ui::on(B_Exclui, &QToolButton::clicked, this, [this](bool) { B_ExcluiClick(B_Exclui); });

    // E-mails.
    Q_Email = entities::NovaQuery(
        this, "Q_Email", QStringLiteral("select t.* \n  from tavro_ven.entidade_email t\nwhere t.id_entidade = :id_entidade"));
    Q_Email->ParamByName(QStringLiteral("id_entidade")).SetDataType(ftFloat);
    Q_Email->SetCachedUpdates(true);
    Upd_Email = new TUpdateSQL(this);
    Upd_Email->ModifySQL().SetText(
        QStringLiteral("update tavro_ven.entidade_email\nset\n  ID_ENTIDADE_EMAIL = :ID_ENTIDADE_EMAIL,\n"
                       "  ID_ENTIDADE = :ID_ENTIDADE,\n  TIPO_MAIL = :TIPO_MAIL,\n  EMAIL = :EMAIL\nwhere\n"
                       "  ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL"));
    Upd_Email->InsertSQL().SetText(
        QStringLiteral("insert into tavro_ven.entidade_email\n  (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)\n"
                       "values\n  (:ID_ENTIDADE_EMAIL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)"));
    Upd_Email->DeleteSQL().SetText(
        QStringLiteral("delete from tavro_ven.entidade_email\nwhere\n"
                       "  ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL"));
    Q_Email->SetUpdateObject(Upd_Email);
    Ds_emails = new TDataSource(this);
    Ds_emails->SetDataSet(Q_Email);
    Q_Email->BeforeOpen = [this](TDataSet*) {
        Q_Email->ParamByName(QStringLiteral("id_entidade"))
            .SetAsFloat(qryEntidade->Active() && !qryEntidade->IsEmpty()
                            ? qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()
                            : 0);
    };
    Q_Email->AfterInsert = [this](TDataSet* d) {
        d->FieldByName(QStringLiteral("ID_ENTIDADE"))->SetValue(qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value());
        d->FieldByName(QStringLiteral("ID_ENTIDADE_EMAIL"))
            ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_ENTIDADE_EMAIL")));
        d->FieldByName(QStringLiteral("TIPO_MAIL"))->SetAsString(QStringLiteral("FA"));
    };
    Q_Email->BeforePost = [](TDataSet* d) {
        TField* email = d->FieldByName(QStringLiteral("EMAIL"));
        if (email->IsNull()) {
            ui::MessageDlg(QStringLiteral("O campo E-Mail está vazio! Não é possível Gravar!"), ui::MsgKind::Error, ui::kOK);
            throw EAbort();
        }
        const QString endereco = email->AsString().trimmed();
        if (d->FieldByName(QStringLiteral("TIPO_MAIL"))->AsString() == QLatin1String("FA") &&
            (endereco.contains(QLatin1Char(';')) || endereco.contains(QLatin1Char(',')))) {
            ui::MessageDlg(QStringLiteral("Atenção!\r\nSomente é possível adicionar um email por vez. Por favor, verifique!"),
                           ui::MsgKind::Error, ui::kOK);
            throw EAbort();
        }
        if (!ValidaEmail(endereco)) {
            ui::MessageDlg(QStringLiteral("Atenção! Este email é inválido! Por favor verifique!"), ui::MsgKind::Error, ui::kOK);
            throw EAbort();
        }
    };
    Q_Email->AfterPost = aplica;
    Q_Email->AfterDelete = aplica;
    Ds_emails->OnDataChange = [this](TDataSource*, TField*) { B_Grava->setEnabled(Q_Email->Editing()); };
    Q_TipoEmail =
        entities::NovaQuery(this, "Q_TipoEmail", QStringLiteral("SELECT V.CODIGO, V.DESCRICAO FROM TAVRO_VEN.V_TIPO_EMAIL V"));
    Ds_TipoEmail = new TDataSource(this);
    Ds_TipoEmail->SetDataSet(Q_TipoEmail);

    auto* le = new QVBoxLayout(TabSheet2);
    auto* be = new QHBoxLayout;
    SpeedButton24 = entities::NovoBotao(TabSheet2, "SpeedButton24", QStringLiteral("&Adiciona"));
    SpeedButton25 = entities::NovoBotao(TabSheet2, "SpeedButton25", QStringLiteral("E&xclui"));
    be->addWidget(SpeedButton24);
    be->addWidget(SpeedButton25);
    be->addStretch();
    le->addLayout(be);
    cxGrid1 = new ui::TDBGrid(TabSheet2);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    ui::TColumn* tipoMail = cxGrid1->AddColumn(QStringLiteral("TIPO_MAIL"), QStringLiteral("Tipo"), 140);
    tipoMail->Kind = ui::TColumnKind::ckLookup;
    tipoMail->ListSource = Ds_TipoEmail;
    tipoMail->KeyField = QStringLiteral("CODIGO");
    tipoMail->ListField = QStringLiteral("DESCRICAO");
    cxGrid1->AddColumn(QStringLiteral("EMAIL"), QStringLiteral("E-Mail"), 360);
    cxGrid1->ColumnsChanged();
    cxGrid1->SetDataSource(Ds_emails);
    le->addWidget(cxGrid1, 1);
    ui::on(SpeedButton24, &QToolButton::clicked, this, [this](bool) { SpeedButton24Click(SpeedButton24); });
    ui::on(SpeedButton25, &QToolButton::clicked, this, [this](bool) { SpeedButton25Click(SpeedButton25); });
}

void TF_Entidade2_Detalhe::ValidaTelefone(int origem, const QString& numero, QChar tipo)
{
    const QString nome = tipo == QLatin1Char('F')   ? QStringLiteral("FAX")
                         : tipo == QLatin1Char('C') ? QStringLiteral("Celular")
                                                    : QStringLiteral("Telefone");
    auto foco = [&] {
        if (origem != 0)
            return;
        ui::TDBEdit* e = tipo == QLatin1Char('F') ? dbeFAX : tipo == QLatin1Char('C') ? DBEdit1 : dbeTelefone;
        if (tipo == QLatin1Char('T') && GetConfiguracao(QStringLiteral("utiliza_telemarketing")).toInt() != 0)
            return;
        if (e->isVisible() && e->isEnabled())
            e->setFocus();
    };
    if (numero.size() < 8) {
        ui::MessageDlg(origem == 0 ? QStringLiteral("Campo ") + nome + QStringLiteral(", obrigatório ter no mínimo 8 dígitos!")
                                   : QStringLiteral("Campo Telefone, obrigatório ter no mínimo 8 dígitos!"),
                       ui::MsgKind::Warning, ui::kOK);
        foco();
        throw EAbort();
    }
    if (origem == 0 || GetConfiguracao(QStringLiteral("utiliza_telemarketing")).toInt() == 1) {
        if (numero.count(numero[0]) >= 8) {
            ui::MessageDlg(QStringLiteral("Número de ") + nome + QStringLiteral(" Inválido!"), ui::MsgKind::Warning, ui::kOK);
            foco();
            throw EAbort();
        }
    }
}

void TF_Entidade2_Detalhe::dbeTelefoneExit(QObject*)
{
    if (!dbeTelefone->Text().isEmpty())
        ValidaTelefone(0, dbeTelefone->Text(), QLatin1Char('T'));
}

void TF_Entidade2_Detalhe::dbeFAXExit(QObject*)
{
    if (!dbeFAX->Text().isEmpty())
        ValidaTelefone(0, dbeFAX->Text(), QLatin1Char('F'));
}

void TF_Entidade2_Detalhe::DBEdit1Exit(QObject*)
{
    if (!DBEdit1->Text().isEmpty())
        ValidaTelefone(0, DBEdit1->Text(), QLatin1Char('C'));
}

void TF_Entidade2_Detalhe::LayoutTelefones()
{
    const bool lista = GetConfiguracao(QStringLiteral("utiliza_telemarketing")).toInt() == 1;
    TabSheet3->SetTabVisible(lista);
    for (QWidget* w : {static_cast<QWidget*>(Label11), static_cast<QWidget*>(dbeTelefone), static_cast<QWidget*>(Label12),
                       static_cast<QWidget*>(dbeFAX), static_cast<QWidget*>(Label18), static_cast<QWidget*>(DBEdit1)})
        w->setVisible(!lista);
}

void TF_Entidade2_Detalhe::ReabreContatos()
{
    m_contatosRetidos = false;
    Q_Telefones->Close();
    Q_Telefones->ParamByName(QStringLiteral("ID_ENTIDADE"))
        .SetAsFloat(qryEntidade->Active() && !qryEntidade->IsEmpty()
                        ? qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()
                        : 0);
    Q_Telefones->Open();
    Q_Email->Close();
    Q_Email->Open();
    Q_TipoEmail->Close();
    Q_TipoEmail->Open();
}

void TF_Entidade2_Detalhe::NotaContatosRetidos()
{
    m_contatosRetidos = false;
    for (TQuery* lista : {Q_Telefones, Q_Email})
        m_contatosRetidos = m_contatosRetidos || (lista->Active() && lista->CachedChangesPending());
}

void TF_Entidade2_Detalhe::GravaContatosRetidos()
{
    if (!m_contatosRetidos)
        return;
    for (TQuery* lista : {Q_Telefones, Q_Email})
        if (lista->Active() && !lista->Editing() && lista->CachedChangesPending())
            aplica(lista);
    m_contatosRetidos = false;
}

void TF_Entidade2_Detalhe::PostaEmailPendente()
{
    if (Q_Email->Active() && Q_Email->Editing())
        Q_Email->Post();
}

void TF_Entidade2_Detalhe::B_AdicionaClick(QObject*)
{
    if (!GravaEntidade())
        throw EAbort();
    Q_Telefones->Append();
    cc->setFocus();
}

void TF_Entidade2_Detalhe::B_ExcluiClick(QObject*)
{
    if (!GravaEntidade())
        throw EAbort();
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgKind::Confirmation, ui::kYesNo) == ui::mrYes &&
        !Q_Telefones->IsEmpty())
        Q_Telefones->Delete();
}

void TF_Entidade2_Detalhe::SpeedButton24Click(QObject*)
{
    PostaEmailPendente();
    Q_Email->Append();
}

void TF_Entidade2_Detalhe::SpeedButton25Click(QObject*)
{
    if (ui::MessageDlg(QStringLiteral("Deseja excluir o registro ?"), ui::MsgKind::Confirmation, ui::kYesNo) == ui::mrYes &&
        !Q_Email->IsEmpty())
        Q_Email->Delete();
}
