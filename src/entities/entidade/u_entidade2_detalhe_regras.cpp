// The entity's identity and address: the "Dados" page, the layout by legal form, the field checks
// and lookups, and the ordered checks before the row is posted.

#include "entities/entidade/u_entidade2_detalhe.h"

#include "entities/cadastros/u_cep.h"
#include "entities/cadastros/u_sefaz.h"
#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global2.h"
#include "framework/sql_markers.h"
#include "platform/db/query.h"
#include "platform/inscricao/check_documento.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QScopedValueRollback>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using namespace tavro;
using tavro::entities::Papel;

namespace {

const QString kMascaraCep = QStringLiteral("00000\\-000;1;_");

QString texto(TDataSet* d, const char* campo)
{
    return d->FieldByName(QString::fromLatin1(campo))->AsString();
}

// A step of the before-post chain: its message as an error box, the focus, and the abort.
[[noreturn]] void recusa(const QString& mensagem, QWidget* foco)
{
    ui::MessageDlg(mensagem, ui::MsgKind::Error, ui::kOK);
    if (foco && foco->isEnabled() && foco->isVisible())
        foco->setFocus();
    throw EAbort();
}

// An edit of the page: upper case unless its field is stated otherwise.
ui::TDBEdit* campo(QWidget* pai, TDataSource* ds, const char* nome, const char* coluna)
{
    auto* e = new ui::TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetCharCase(ui::TEditCharCase::ecUpperCase);
    e->SetDataSource(ds);
    e->SetDataField(QString::fromLatin1(coluna));
    return e;
}

ui::TDBCheckBox* caixa(QWidget* pai, TDataSource* ds, const char* nome, const QString& titulo, const char* coluna)
{
    auto* c = new ui::TDBCheckBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setText(titulo);
    c->SetDataSource(ds);
    c->SetDataField(QString::fromLatin1(coluna));
    return c;
}

}  // namespace

void TF_Entidade2_Detalhe::criaControles()
{
    PageControl1 = new ui::TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = PageControl1->AddPage(QStringLiteral("Dados"));
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = PageControl1->AddPage(QStringLiteral("E&mail"));
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3 = PageControl1->AddPage(QStringLiteral("&Telefones"));
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    FormLayout->addWidget(PageControl1, 1);

    auto* g = new QGridLayout(TabSheet1);
    QWidget* p = TabSheet1;
    int linha = 0;
    auto rotulo = [&](const QString& t, QWidget* w, int col, QLabel** saida = nullptr) {
        auto* l = new QLabel(t, p);
        l->setBuddy(w);
        g->addWidget(l, linha, col);
        g->addWidget(w, linha, col + 1);
        if (saida)
            *saida = l;
    };

    dbrgFormaJuridica = new ui::TDBRadioGroup(p);
    dbrgFormaJuridica->setObjectName(QStringLiteral("dbrgFormaJuridica"));
    dbrgFormaJuridica->SetItems({QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física"), QStringLiteral("Exterior")});
    dbrgFormaJuridica->SetValues({QStringLiteral("J"), QStringLiteral("F"), QStringLiteral("E")});
    dbrgFormaJuridica->SetDataSource(dsEntidade);
    dbrgFormaJuridica->SetDataField(QStringLiteral("TIPO_ENTIDADE"));
    g->addWidget(dbrgFormaJuridica, linha, 0, 1, 4);
    dbeEntidade = campo(p, dsEntidade, "dbeEntidade", "CODIGO_ENTIDADE");
    rotulo(QStringLiteral("Entidade"), dbeEntidade, 4);
    ++linha;
    dbeCPF_CNPJ = campo(p, dsEntidade, "dbeCPF_CNPJ", "CPF_CNPJ");
    rotulo(QStringLiteral("CPF/CNPJ"), dbeCPF_CNPJ, 0, &Label13);
    Label13->setObjectName(QStringLiteral("Label13"));
    sbPesquisaCPF_CNPJ =
        entities::NovoBotao(p, "sbPesquisaCPF_CNPJ", QStringLiteral("..."), QStringLiteral("Pesquisa CPF/CNPJ existente"));
    sbPesquisaCPF_CNPJ->setVisible(false);
    g->addWidget(sbPesquisaCPF_CNPJ, linha, 2);
    CB_DocumentoTemporario =
        caixa(p, dsEntidade, "CB_DocumentoTemporario", QStringLiteral("Doc. Temporário"), "DOCUMENTO_TEMPORARIO");
    g->addWidget(CB_DocumentoTemporario, linha, 3);
    Panel4 = new QWidget(p);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* rg = new QHBoxLayout(Panel4);
    rg->setContentsMargins(0, 0, 0, 0);
    DBERG = campo(Panel4, dsEntidade, "DBERG", "NUMERO_RG");
    rg->addWidget(new QLabel(QStringLiteral("RG"), Panel4));
    rg->addWidget(DBERG);
    g->addWidget(Panel4, linha, 4, 1, 2);
    ++linha;
    dbeRG_IE = campo(p, dsEntidade, "dbeRG_IE", "RG_INSCRICAO");
    rotulo(QStringLiteral("Inscrição Estadual"), dbeRG_IE, 0, &Label14);
    Label14->setObjectName(QStringLiteral("Label14"));
    DBIE_MUNI = campo(p, dsEntidade, "DBIE_MUNI", "INSCRICAO_MUNICIPAL");
    rotulo(QStringLiteral("Inscr. Municipal"), DBIE_MUNI, 4);
    ++linha;
    dbeRazaoSocial = campo(p, dsEntidade, "dbeRazaoSocial", "NOME");
    rotulo(QStringLiteral("Razão Social"), dbeRazaoSocial, 0, &Label2);
    Label2->setObjectName(QStringLiteral("Label2"));
    g->addWidget(dbeRazaoSocial, linha, 1, 1, 5);
    ++linha;
    dbeNomeFantasia = campo(p, dsEntidade, "dbeNomeFantasia", "FANTASIA");
    rotulo(QStringLiteral("Nome de Fantasia"), dbeNomeFantasia, 0);
    g->addWidget(dbeNomeFantasia, linha, 1, 1, 5);
    ++linha;
    dbeCEP = campo(p, dsEntidade, "dbeCEP", "CEP");
    rotulo(QStringLiteral("CEP"), dbeCEP, 0);
    sbPesquisaCEP = entities::NovoBotao(p, "sbPesquisaCEP", QStringLiteral("..."));
    sbCadastroCep = entities::NovoBotao(p, "sbCadastroCep", QStringLiteral("+"), QStringLiteral("Cadastrar Cep"));
    auto* botoesCep = new QHBoxLayout;
    botoesCep->addWidget(sbPesquisaCEP);
    botoesCep->addWidget(sbCadastroCep);
    botoesCep->addStretch();
    g->addLayout(botoesCep, linha, 2);
    DBEPais = campo(p, dsEntidade, "DBEPais", "CODIGO_PAIS");
    rotulo(QStringLiteral("País"), DBEPais, 3);
    b_pais = entities::NovoBotao(p, "b_pais", QStringLiteral("..."));
    DBText2 = new ui::TDBText(p);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->SetDataSource(dsEntidade);
    DBText2->SetDataField(QStringLiteral("DESCRICAO_PAIS"));
    DBText2->setStyleSheet(QStringLiteral("color: navy;"));
    auto* pais = new QHBoxLayout;
    pais->addWidget(b_pais);
    pais->addWidget(DBText2, 1);
    g->addLayout(pais, linha, 5);
    ++linha;
    dbeEndereco = campo(p, dsEntidade, "dbeEndereco", "ENDERECO");
    rotulo(QStringLiteral("Endereço"), dbeEndereco, 0);
    g->addWidget(dbeEndereco, linha, 1, 1, 3);
    DBENUMERO = campo(p, dsEntidade, "DBENUMERO", "NUMERO");
    DBENUMERO->SetCharCase(ui::TEditCharCase::ecNormal);
    rotulo(QStringLiteral("Número"), DBENUMERO, 4);
    ++linha;
    DBECOMPLEMENTOENDERECO = campo(p, dsEntidade, "DBECOMPLEMENTOENDERECO", "COMPLEMENTO_ENDERECO");
    rotulo(QStringLiteral("Complemento"), DBECOMPLEMENTOENDERECO, 0, &Label21);
    Label21->setObjectName(QStringLiteral("Label21"));
    dbeBairro = campo(p, dsEntidade, "dbeBairro", "BAIRRO");
    rotulo(QStringLiteral("Bairro"), dbeBairro, 4);
    ++linha;
    dbeCidade = campo(p, dsEntidade, "dbeCidade", "CIDADE");
    rotulo(QStringLiteral("Cidade"), dbeCidade, 0);
    g->addWidget(dbeCidade, linha, 1, 1, 3);
    dbeUF = campo(p, dsEntidade, "dbeUF", "UF");
    rotulo(QStringLiteral("UF"), dbeUF, 4);
    ++linha;
    dbeTelefone = campo(p, dsEntidade, "dbeTelefone", "FONE");
    rotulo(QStringLiteral("Telefone"), dbeTelefone, 0, &Label11);
    dbeFAX = campo(p, dsEntidade, "dbeFAX", "FAX");
    rotulo(QStringLiteral("FAX"), dbeFAX, 2, &Label12);
    DBEdit1 = campo(p, dsEntidade, "DBEdit1", "CELULAR");
    rotulo(QStringLiteral("Celular"), DBEdit1, 4, &Label18);
    ++linha;
    dbeCaixaPostal = campo(p, dsEntidade, "dbeCaixaPostal", "CAIXA_POSTAL");
    rotulo(QStringLiteral("Caixa Postal"), dbeCaixaPostal, 0);
    dbeEMail = campo(p, dsEntidade, "dbeEMail", "E_MAIL");
    dbeEMail->SetCharCase(ui::TEditCharCase::ecLowerCase);
    rotulo(QStringLiteral("E-Mail"), dbeEMail, 2);
    g->addWidget(dbeEMail, linha, 3, 1, 3);
    ++linha;
    dbeObservacoes = campo(p, dsEntidade, "dbeObservacoes", "OBSERVACAO");
    rotulo(QStringLiteral("Observações"), dbeObservacoes, 0);
    g->addWidget(dbeObservacoes, linha, 1, 1, 3);
    DBCodigoIntegracao = campo(p, dsEntidade, "DBCodigoIntegracao", "CODIGO_ANTIGO");
    rotulo(QStringLiteral("Código Integração"), DBCodigoIntegracao, 4);
    ++linha;
    DBContato = new ui::TDBMemo(p);
    DBContato->setObjectName(QStringLiteral("DBContato"));
    DBContato->SetDataSource(dsEntidade);
    DBContato->SetDataField(QStringLiteral("CONTATO"));
    DBContato->setMaximumHeight(48);
    rotulo(QStringLiteral("Contato"), DBContato, 0);
    g->addWidget(DBContato, linha, 1, 1, 3);
    DBText1 = new ui::TDBText(p);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->SetDataSource(dsEntidade);
    DBText1->SetDataField(QStringLiteral("CADASTRO"));
    DBText1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    g->addWidget(DBText1, linha, 4, 1, 2);
    ++linha;

    GrbDadosAdicionais = new QGroupBox(QStringLiteral("Dados Adicionais"), p);
    GrbDadosAdicionais->setObjectName(QStringLiteral("GrbDadosAdicionais"));
    auto* adicionais = new QHBoxLayout(GrbDadosAdicionais);
    PnlDadosAddF = new QWidget(GrbDadosAdicionais);
    PnlDadosAddF->setObjectName(QStringLiteral("PnlDadosAddF"));
    auto* f = new QHBoxLayout(PnlDadosAddF);
    DBDateEdit1 = new ui::TDBDateEdit(PnlDadosAddF);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    DBDateEdit1->SetDataSource(dsEntidade);
    DBDateEdit1->SetDataField(QStringLiteral("DATA_NASCIMENTO"));
    f->addWidget(new QLabel(QStringLiteral("Data Nascimento"), PnlDadosAddF));
    f->addWidget(DBDateEdit1);
    PnlDadosAddJ = new QWidget(GrbDadosAdicionais);
    PnlDadosAddJ->setObjectName(QStringLiteral("PnlDadosAddJ"));
    auto* j = new QHBoxLayout(PnlDadosAddJ);
    CkSimplesNacional =
        caixa(PnlDadosAddJ, dsEntidade, "CkSimplesNacional", QStringLiteral("Optante Simples Nacional"), "SIMPLES_NACIONAL");
    SpeedButton1 = entities::NovoBotao(PnlDadosAddJ, "SpeedButton1", QStringLiteral("SEFAZ"),
                                       QStringLiteral("Obter dados na SEFAZ e atualizar"));
    j->addWidget(CkSimplesNacional);
    j->addWidget(SpeedButton1);
    pnlDados = new QWidget(GrbDadosAdicionais);
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    auto* d = new QHBoxLayout(pnlDados);
    chkParteRelacional =
        caixa(pnlDados, dsEntidade, "chkParteRelacional", QStringLiteral("Parte Relacionada"), "PARTE_RELACIONADA");
    CB_NaoContribuenteICMS = caixa(pnlDados, dsEntidade, "CB_NaoContribuenteICMS", QStringLiteral("Não contribuinte de ICMS"),
                                   "NAO_CONTRIBUINTE_ICMS");
    d->addWidget(chkParteRelacional);
    d->addWidget(CB_NaoContribuenteICMS);
    pnlRegimeEspecial = new QWidget(GrbDadosAdicionais);
    pnlRegimeEspecial->setObjectName(QStringLiteral("pnlRegimeEspecial"));
    auto* r = new QHBoxLayout(pnlRegimeEspecial);
    chkRegimeEspecial =
        caixa(pnlRegimeEspecial, dsEntidade, "chkRegimeEspecial", QStringLiteral("Regime Especial"), "REGIME_ESPECIAL");
    r->addWidget(chkRegimeEspecial);
    dbeCNAE = campo(GrbDadosAdicionais, dsEntidade, "dbeCNAE", "CODIGO_CNAE");
    dbeCNAE->setVisible(false);
    for (QWidget* w : {PnlDadosAddF, PnlDadosAddJ, pnlDados, pnlRegimeEspecial})
        adicionais->addWidget(w);
    adicionais->addStretch();
    g->addWidget(GrbDadosAdicionais, linha, 0, 1, 6);
    ++linha;
    criaPainelTipos(p);
    g->addWidget(gbTiposEntidade, linha, 0, 1, 6);
    ++linha;
    PnlSefaz = new QLabel(QStringLiteral("Realizando consulta na SEFAZ, por favor aguarde!"), p);
    PnlSefaz->setObjectName(QStringLiteral("PnlSefaz"));
    PnlSefaz->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    PnlSefaz->setVisible(false);
    g->setRowStretch(linha, 1);

    // Handlers.
    dbrgFormaJuridica->OnClick = [this](QObject* s) { dbrgFormaJuridicaClick(s); };
    dbeCPF_CNPJ->OnExit = [this](QObject* s) { dbeCPF_CNPJExit(s); };
    dbeCNAE->OnExit = [this](QObject* s) { dbeCPF_CNPJExit(s); };
    dbeRG_IE->OnExit = [this](QObject* s) { dbeRG_IEExit(s); };
    DBIE_MUNI->OnExit = [this](QObject* s) { dbeRG_IEExit(s); };
    for (ui::TDBEdit* e : {DBERG, dbeRG_IE, DBIE_MUNI})
        e->OnKeyPress = [this](QObject* s, QChar& k) { dbeRG_IEKeyPress(s, k); };
    dbeRazaoSocial->OnExit = [this](QObject* s) { dbeRazaoSocialExit(s); };
    dbeCEP->OnExit = [this](QObject* s) { dbeCEPExit(s); };
    ui::BindSearchKey(dbeCEP, sbPesquisaCEP);
    ui::BindSearchKey(DBEPais, b_pais);
    DBEPais->OnExit = [this](QObject* s) { DBEPaisExit(s); };
    ui::on(sbPesquisaCPF_CNPJ, &QToolButton::clicked, this, [this](bool) { sbPesquisaCPF_CNPJClick(sbPesquisaCPF_CNPJ); });
    ui::on(sbPesquisaCEP, &QToolButton::clicked, this, [this](bool) { sbPesquisaCEPClick(sbPesquisaCEP); });
    ui::on(sbCadastroCep, &QToolButton::clicked, this, [this](bool) { sbCadastroCepClick(sbCadastroCep); });
    ui::on(b_pais, &QToolButton::clicked, this, [this](bool) { b_paisClick(b_pais); });
    ui::on(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(SpeedButton1); });
    dbeTelefone->OnExit = [this](QObject* s) { dbeTelefoneExit(s); };
    dbeFAX->OnExit = [this](QObject* s) { dbeFAXExit(s); };
    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
}

// ----- layout by legal form

void TF_Entidade2_Detalhe::dbrgFormaJuridicaClick(QObject*)
{
    if (!qryEntidade->Active())
        return;
    const QString forma = texto(qryEntidade, "TIPO_ENTIDADE");
    const bool editando = EmEdicaoEntidade();
    const bool inserindo = qryEntidade->State() == dsInsert;
    const bool brasil = Brasil();
    dbeCEP->SetEditMask(kMascaraCep);
    if (inserindo) {
        qryEntidade->FieldByName(QStringLiteral("CPF_CNPJ"))->Clear();
        qryEntidade->FieldByName(QStringLiteral("RG_INSCRICAO"))->Clear();
    }
    dbeCEP->setEnabled(true);
    sbPesquisaCEP->setEnabled(true);
    auto config = [&](const char* c) { return Config(c).toString(); };
    auto define = [&](const char* c, const QVariant& v) { qryEntidade->FieldByName(QString::fromLatin1(c))->SetValue(v); };
    auto isentoSeNulo = [&] {
        if (qryEntidade->FieldByName(QStringLiteral("RG_INSCRICAO"))->IsNull())
            define("RG_INSCRICAO", QStringLiteral("ISENTO"));
    };
    auto paisFixo = [&](bool fixo) {
        DBEPais->setEnabled(!fixo);
        b_pais->setEnabled(!fixo);
    };
    const bool exterior = forma == QLatin1String("E");
    const bool fisica = forma == QLatin1String("F");
    GrbDadosAdicionais->setFixedHeight(fisica || exterior ? 101 : 123);
    PnlDadosAddJ->setVisible(!fisica && !exterior);
    PnlDadosAddF->setVisible(fisica || exterior);
    dbeCidade->setEnabled(exterior);
    dbeUF->setEnabled(exterior);
    Panel4->setVisible(fisica);
    Label2->setText(!fisica && !exterior && brasil ? QStringLiteral("Razão Social") : QStringLiteral("Nome"));
    if (exterior) {
        sbPesquisaCPF_CNPJ->setVisible(true);
        sbPesquisaCPF_CNPJ->setEnabled(true);
        dbeCPF_CNPJ->SetEditMask(QString());
        Label13->setText(QStringLiteral("NºDocumento"));
        paisFixo(false);
        if (editando) {
            define("CPF_CNPJ", qryEntidade->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsString());
            define("RG_INSCRICAO", QStringLiteral("ISENTO"));
            define("TIPO_ENTIDADE", QStringLiteral("E"));
            define("CEP", QStringLiteral("00000-000"));
        }
        if (inserindo) {
            define("CODIGO_PAIS", QVariant());
            define("DESCRICAO_PAIS", QVariant());
        }
        dbeCEP->setEnabled(false);
        sbPesquisaCEP->setEnabled(false);
        dbeCEP->SetEditMask(QString());
    } else {
        const bool juridica = !fisica;
        sbPesquisaCPF_CNPJ->setVisible(!(juridica && brasil));
        sbPesquisaCPF_CNPJ->setEnabled(!(juridica && brasil));
        if (brasil) {
            dbeCPF_CNPJ->SetEditMask(juridica ? MASK_CNPJ : MASK_CPF);
            Label13->setText(juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
        } else {
            dbeCPF_CNPJ->SetEditMask(config(juridica ? "EXTERIOR_MASCARA_PESSOA_JURID" : "EXTERIOR_MASCARA_PESSOA_FISICA"));
            const QString nome = config(juridica ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA");
            Label13->setText(!nome.isEmpty() ? nome : juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
        }
        if (editando) {
            define("TIPO_ENTIDADE", juridica ? QStringLiteral("J") : QStringLiteral("F"));
            if (!brasil || fisica)
                isentoSeNulo();
        }
        if (inserindo) {
            if (brasil) {
                define("CODIGO_PAIS", 55);
                DBEPaisExit(DBEPais);
                paisFixo(true);
            } else {
                define("CODIGO_PAIS", Config("CODIGO_PAIS_EMPRESA"));
                if (fisica)
                    define("CPF_CNPJ", qryEntidade->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsString());
                DBEPaisExit(DBEPais);
            }
        } else if (brasil) {
            paisFixo(true);
            if (qryEntidade->FieldByName(QStringLiteral("CODIGO_PAIS"))->IsNull())
                paisFixo(false);
        } else {
            DBEPais->setEnabled(true);
        }
    }
    Label14->setText(QStringLiteral("Inscrição Estadual"));
    DBECOMPLEMENTOENDERECO->setVisible(exterior);
    Label21->setVisible(exterior);
    dbrgFormaJuridicaExit(dbrgFormaJuridica);
}

void TF_Entidade2_Detalhe::dbrgFormaJuridicaExit(QObject*)
{
    if ((texto(qryEntidade, "TIPO_ENTIDADE") == QLatin1String("E") || !Brasil()) && qryEntidade->State() == dsInsert)
        qryEntidade->FieldByName(QStringLiteral("RG_INSCRICAO"))->SetAsString(QStringLiteral("ISENTO"));
}

void TF_Entidade2_Detalhe::qryEntidadeAfterOpen(TDataSet*)
{
    dbeUF->SetEditMask(QStringLiteral(">ll"));
    const QString forma = qryEntidade->IsEmpty() ? QStringLiteral("J") : texto(qryEntidade, "TIPO_ENTIDADE");
    if (forma == QLatin1String("E")) {
        dbeCPF_CNPJ->SetEditMask(QString());
        dbeCEP->SetEditMask(QString());
        return;
    }
    const bool juridica = forma != QLatin1String("F");
    if (Brasil())
        dbeCPF_CNPJ->SetEditMask(juridica ? MASK_CNPJ : MASK_CPF);
    else
        dbeCPF_CNPJ->SetEditMask(
            Config(juridica ? "EXTERIOR_MASCARA_PESSOA_JURID" : "EXTERIOR_MASCARA_PESSOA_FISICA").toString());
    dbeCEP->SetEditMask(kMascaraCep);
}

// ----- tax document

QString TF_Entidade2_Detalhe::TextoDocumento() const
{
    return dbeCPF_CNPJ->EditValue();
}

bool TF_Entidade2_Detalhe::ValidaCPFCNPJ()
{
    if (GetConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt() != 1 ||
        qryEntidade->FieldByName(QStringLiteral("DOCUMENTO_TEMPORARIO"))->AsInteger() != 0 ||
        texto(qryEntidade, "TIPO_ENTIDADE") == QLatin1String("E") || !Brasil())
        return true;
    const bool temporario = GetConfiguracao(QStringLiteral("UTILIZA_CONTROLE_CNPJ_TEMP")).toInt() == 1;
    auto marcaTemporario = [&] {
        if (dbeCPF_CNPJ->isEnabled() && dbeCPF_CNPJ->isVisible())
            dbeCPF_CNPJ->setFocus();
        qryEntidade->FieldByName(QStringLiteral("DOCUMENTO_TEMPORARIO"))->SetAsFloat(1);
    };
    const QString documento = TextoDocumento();
    if (texto(qryEntidade, "TIPO_ENTIDADE") == QLatin1String("F")) {
        const QString digitos = SomenteNumeros(documento);
        const bool repetido = digitos.size() == 11 && digitos == QString(11, digitos[0]);
        const bool valido = TCheckCPF().Check(documento);
        if (valido && !repetido)
            return true;
        ui::MessageDlg(QStringLiteral("CPF inválido !"), ui::MsgKind::Error, ui::kOK);
        // A repeated-digit CPF (its check digits hold) stops this save and is marked temporary, so
        // the next save takes it; another invalid one passes as temporary where those are in use.
        if (valido || temporario) {
            marcaTemporario();
            return !valido;
        }
        return false;
    }
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("select /*PRG#4370*/ tavro_mat.cnpj(:cnpj) \"valido\" from dual"));
    q.ParamByName(QStringLiteral("cnpj")).SetAsString(documento);
    q.Open();
    if (q.FieldByName(QStringLiteral("valido"))->AsString() != QLatin1String("N") &&
        documento != QLatin1String("99.999.999/9999-99"))
        return true;
    ui::MessageDlg(QStringLiteral("CNPJ inválido! "), ui::MsgKind::Information, ui::kOK);
    if (temporario) {
        marcaTemporario();
        return true;
    }
    return false;
}

void TF_Entidade2_Detalhe::dbeCPF_CNPJExit(QObject*)
{
    if (!EmEdicaoEntidade() || !RegistroAlterado(qryEntidade))
        return;
    const QString documento = TextoDocumento();
    if (documento != QString(14, QLatin1Char(' ')) && !SomenteNumeros(documento).isEmpty()) {
        if (!ValidaCPFCNPJ()) {
            dbeCPF_CNPJ->setFocus();
            throw EAbort();
        }
        cnpj = documento;
        if (Brasil()) {
            TQuery q;
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            q.SQL().SetText(
                QStringLiteral(" Select /*PRG#4370*/ * from tavro_ven.entidade \n where cpf_cnpj = :CPF_CNPJ \n"
                               " and id_entidade <> :old_id_entidade "));
            q.ParamByName(QStringLiteral("CPF_CNPJ")).SetAsString(cnpj);
            q.ParamByName(QStringLiteral("old_id_entidade"))
                .SetAsFloat(qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
            q.Open();
            if (!q.IsEmpty()) {
                const bool inativa = q.FieldByName(QStringLiteral("ATIVA"))->AsInteger() == 0;
                ui::MessageDlg(inativa ? QStringLiteral("Este CNPJ/CPF já está cadastrado e a Entidade encontra-se "
                                                        "Inativa, por favor verifique! ")
                                       : QStringLiteral("Este Documento já existe! "),
                               ui::MsgKind::Error, ui::kOK);
                dbeCPF_CNPJ->setFocus();
                throw EAbort();
            }
        }
    }
    // The automatic fill of a new company; without the registry's screen the user types the data.
    // A document without digits is no document to ask for.
    if (!SomenteNumeros(documento).isEmpty() && texto(qryEntidade, "TIPO_ENTIDADE") == QLatin1String("J") &&
        qryEntidade->State() == dsInsert && entities::TelaRegistrada(QStringLiteral("TF_SEFAZ"))) {
        if (!SefazTela || SefazTela->XMLCadastro.CNPJ != documento) {
            TQuery* cliente = qryTipos[int(Papel::Cliente)];
            const double empresa =
                cliente->Active() && !cliente->IsEmpty() ? cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat() : 0;
            ConsultarDadosSefaz(documento, QString(), empresa, 0, Cadastro);
        }
    }
}

bool TF_Entidade2_Detalhe::ValidaCPFCNPJDuplicado()
{
    if (!EmEdicaoEntidade() || texto(qryEntidade, "TIPO_ENTIDADE") == QLatin1String("E") || !Brasil())
        return true;
    const QString documento = TextoDocumento();
    if (SomenteNumeros(documento).isEmpty() && documento.trimmed().isEmpty()) {
        ui::MessageBox(QStringLiteral("O campo CPF/CNPJ não pode ser nulo."), QStringLiteral("Mensagem"),
                       ui::MB_OK | ui::MB_ICONWARNING);
        dbeCPF_CNPJ->setFocus();
        throw EAbort();
    }
    qryCPF_CNPJ->Close();
    qryCPF_CNPJ->ParamByName(QStringLiteral("CPF_CNPJ")).SetAsString(documento);
    qryCPF_CNPJ->ParamByName(QStringLiteral("OLD_ID_ENTIDADE"))
        .SetAsFloat(qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
    qryCPF_CNPJ->Open();
    if (!qryCPF_CNPJ->IsEmpty()) {
        const QString outra =
            QStringLiteral("\"%1\" (código %2)").arg(texto(qryCPF_CNPJ, "NOME"), texto(qryCPF_CNPJ, "CODIGO_ENTIDADE"));
        ui::MessageBox(QStringLiteral("A entidade %1 já possui o CPF/CNPJ \"%2\".").arg(outra, dbeCPF_CNPJ->displayText()),
                       QStringLiteral("Mensagem"), ui::MB_OK | ui::MB_ICONWARNING);
        dbeCPF_CNPJ->setFocus();
        throw EAbort();
    }
    return true;
}

QString TF_Entidade2_Detalhe::ListaCodigosTipos()
{
    QStringList codigos;
    for (Papel p : entities::PapeisNaOrdem(&entities::TPapelInfo::ordemCodigos))
        if (TipoMarcado(p))
            codigos << QString::number(entities::InfoPapel(p).codigo);
    return codigos.isEmpty() ? QStringLiteral("0") : codigos.join(QLatin1Char(','));
}

void TF_Entidade2_Detalhe::AplicaPermissaoDocumento()
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The codes are numbers the screen builds from its own role table.
    q.SQL().SetText(QStringLiteral("SELECT I.ALTERA_CPF_CNPJ\n  FROM TAVRO_VEN.SETUP_ENTIDADE S,\n"
                                   "       TAVRO_VEN.ITEM_SETUP_ENTIDADE I,\n       TAVRO_VEN.TIPO_ENTIDADE T\n"
                                   " WHERE S.ID_SETUP_ENTIDADE    = I.ID_SETUP_ENTIDADE\n"
                                   "   AND I.ID_TIPO_ENTIDADE     = T.ID_TIPO_ENTIDADE\n"
                                   "   AND T.CODIGO_TIPO_ENTIDADE IN (") +
                    ListaCodigosTipos() +
                    QStringLiteral(")\n   AND UPPER(S.USERNAME)      = upper(session_user)\n ORDER BY I.ALTERA_CPF_CNPJ"));
    q.Open();
    if (q.IsEmpty())
        return;
    const bool altera = q.Fields(0)->AsInteger() != 0;
    dbeCPF_CNPJ->setEnabled(altera);
    dbeCPF_CNPJ->SetReadOnly(!altera);
}

void TF_Entidade2_Detalhe::sbPesquisaCPF_CNPJClick(QObject*)
{
    dbeCPF_CNPJ->setFocus();
    QString titulo = QStringLiteral("CPF/CNPJ");
    const QString forma = texto(qryEntidade, "TIPO_ENTIDADE");
    if (!Brasil() && forma != QLatin1String("E")) {
        const QString nome =
            Config(forma == QLatin1String("F") ? "EXTERIOR_NOMENCLATURA_FISICA" : "NOMENCLATURA_REGISTRO_EXTERIOR").toString();
        if (!nome.isEmpty())
            titulo = nome;
    }
    const QString sql = QStringLiteral(
                            "SELECT /*PRG#4370*/ NOME \"Razão Social\", CPF_CNPJ %1, CODIGO_ENTIDADE \"Código\" "
                            "FROM TAVRO_VEN.ENTIDADE")
                            .arg(framework::Aspas(titulo));
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    if (!EmEdicaoEntidade())
        qryEntidade->Edit();
    qryEntidade->FieldByName(QStringLiteral("CPF_CNPJ"))->SetAsString(escolhido.toString());
    dbeCPF_CNPJExit(dbeCPF_CNPJ);
}

// ----- registrations and name

void TF_Entidade2_Detalhe::dbeRG_IEExit(QObject*)
{
    const QString forma = texto(qryEntidade, "TIPO_ENTIDADE");
    if (forma == QLatin1String("E") || !Brasil() || GetConfiguracao(QStringLiteral("validar_inscricao_estadual")).toInt() != 1)
        return;
    if (ValidaInscricaoEstadual(texto(qryEntidade, "RG_INSCRICAO"), texto(qryEntidade, "UF")) == 1) {
        ui::MessageDlg(QStringLiteral("A Inscrição Estadual não é válida !"), ui::MsgKind::Error, ui::kOK);
        dbeRG_IE->setFocus();
        throw EAbort();
    }
}

void TF_Entidade2_Detalhe::dbeRG_IEKeyPress(QObject*, QChar& key)
{
    if (key == QLatin1Char(',') || key == QLatin1Char('-') || key == QLatin1Char('.'))
        key = QChar();
}

void TF_Entidade2_Detalhe::dbeRazaoSocialExit(QObject*)
{
    if (texto(qryEntidade, "NOME").isEmpty())
        ui::MessageDlg(QStringLiteral("O campo Nome deve ser preenchido! "), ui::MsgKind::Information, ui::kOK);
}

// ----- postal code and country

bool TF_Entidade2_Detalhe::ExisteCEP(const QString& cep)
{
    qryCEP->Close();
    qryCEP->ParamByName(QStringLiteral("CEP")).SetAsString(cep);
    qryCEP->Open();
    return !qryCEP->IsEmpty();
}

void TF_Entidade2_Detalhe::dbeCEPExit(QObject*)
{
    if (texto(qryEntidade, "TIPO_ENTIDADE") == QLatin1String("E") || !EmEdicaoEntidade())
        return;
    if (Config("UTILIZA_WEBSERVICE_CEP").toInt() == 1) {
        TF_CEP& servico = TelaCep();
        const int r = servico.Consulta(texto(qryEntidade, "CEP"));
        if (r != 0) {
            ui::MessageDlg(r == -1 ? QStringLiteral("CEP não encontrado!") : QStringLiteral("Falha na Comunicação!"),
                           ui::MsgKind::Error, ui::kOK);
            dbeCEP->setFocus();
            throw EAbort();
        }
        const TDadosCEP& d = servico.Dados;
        bool atualiza = true;
        if (!texto(qryEntidade, "ENDERECO").trimmed().isEmpty())
            atualiza =
                ui::MessageDlg(QStringLiteral("Atualizar o campos?\rEndereço: ") + d.Endereco + QStringLiteral("\rBairro: ") +
                                   d.Bairro + QStringLiteral("\rCidade: ") + d.Municipio + QLatin1Char('-') + d.UF,
                               ui::MsgKind::Confirmation, ui::kYesNo) == ui::mrYes;
        if (atualiza) {
            qryEntidade->FieldByName(QStringLiteral("ENDERECO"))->SetAsString(d.Endereco);
            qryEntidade->FieldByName(QStringLiteral("BAIRRO"))->SetAsString(d.Bairro);
            qryEntidade->FieldByName(QStringLiteral("CIDADE"))->SetAsString(d.Municipio);
            qryEntidade->FieldByName(QStringLiteral("UF"))->SetAsString(d.UF);
        }
        DBENUMERO->setFocus();
        return;
    }
    const QString cep = texto(qryEntidade, "CEP");
    if (!cep.isEmpty()) {
        if (!ExisteCEP(cep)) {
            ui::MessageBox(QStringLiteral("O CEP %1 não está cadastrado.").arg(dbeCEP->displayText()), QStringLiteral("Mensagem"),
                           ui::MB_OK | ui::MB_ICONWARNING);
            if (qryEntidade->State() == dsInsert)
                dbeCEP->setFocus();
        } else if (texto(qryEntidade, "ENDERECO").isEmpty()) {
            qryEntidade->FieldByName(QStringLiteral("ENDERECO"))
                ->SetValue(BuscaCampo(QStringLiteral("TAVRO_FIN.CEP"), QStringLiteral("LOGRADOURO"), QStringLiteral("CEP"),
                                      QString(), cep));
        }
    }
    qryCidade->Close();
    qryCidade->ParamByName(QStringLiteral("CEP")).SetAsString(cep);
    qryCidade->Open();
    auto define = [&](const char* c, const QVariant& v) { qryEntidade->FieldByName(QString::fromLatin1(c))->SetValue(v); };
    if (GetConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).toInt() != 1) {
        if (!qryCidade->IsEmpty()) {
            define("CIDADE", qryCidade->FieldByName(QStringLiteral("DESCRICAO"))->Value());
            define("UF", qryCidade->FieldByName(QStringLiteral("UF"))->Value());
        } else if (situacao == QLatin1String("A")) {
            define("CIDADE", m_cidadeCarregada);
            define("UF", m_ufCarregada);
        }
    } else {
        define("CIDADE", qryCidade->IsEmpty() ? QVariant() : qryCidade->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        define("UF", qryCidade->IsEmpty() ? QVariant() : qryCidade->FieldByName(QStringLiteral("UF"))->Value());
    }
    entities::AvisaCepInvalido(cep);
}

void TF_Entidade2_Detalhe::sbPesquisaCEPClick(QObject*)
{
    if (!sbPesquisaCEP->isEnabled())
        return;
    if (Config("UTILIZA_WEBSERVICE_CEP").toInt() == 1) {
        TF_CEP& servico = TelaCep();
        const int r = servico.Pesquisa();
        if (r == -2)
            return;
        if (!EmEdicaoEntidade())
            qryEntidade->Edit();
        if (r != 0) {
            ui::MessageDlg(r == -1 ? QStringLiteral("CEP não encontrado!") : QStringLiteral("Falha na Comunicação!"),
                           ui::MsgKind::Error, ui::kOK);
            dbeCEP->setFocus();
            return;
        }
        const TDadosCEP& d = servico.Dados;
        for (const auto& [coluna, valor] :
             {std::pair{"CEP", d.CEP}, {"ENDERECO", d.Endereco}, {"BAIRRO", d.Bairro}, {"CIDADE", d.Municipio}, {"UF", d.UF}})
            qryEntidade->FieldByName(QString::fromLatin1(coluna))->SetAsString(valor);
        DBENUMERO->setFocus();
        return;
    }
    dbeCEP->setFocus();
    const QVariant cep = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG#4370*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO \"Cidade\", "
                       "C.UF \"Estado\"  FROM TAVRO_FIN.CEP, TAVRO_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE"),
        1, 3, 1, pgWordSearch);
    if (cep.isNull())
        return;
    if (!EmEdicaoEntidade())
        qryEntidade->Edit();
    qryEntidade->FieldByName(QStringLiteral("CEP"))->SetAsString(cep.toString());
    dbeCEPExit(dbeCEP);
}

void TF_Entidade2_Detalhe::sbCadastroCepClick(QObject*)
{
    tavro::ui::TForm* tela = entities::CriaTela(QStringLiteral("TF_CepCadastro"), nullptr);
    entities::TLiberaTela libera{tela};
    tela->ShowModal();
}

void TF_Entidade2_Detalhe::b_paisClick(QObject*)
{
    const QVariant pais = F_PesquisaGlobal2->Open(
        QStringLiteral(" SELECT /*PRG#4370*/                   p.codigo_pais \"Código\"        ,p.descricao   \"País\"      "
                       "FROM tavro_fis.pais p       "),
        1, 2, 1, pgWordSearch);
    if (pais.isNull())
        return;
    if (!EmEdicaoEntidade())
        qryEntidade->Edit();
    qryEntidade->FieldByName(QStringLiteral("CODIGO_PAIS"))->SetValue(pais);
    DBEPaisExit(DBEPais);
}

void TF_Entidade2_Detalhe::DBEPaisExit(QObject*)
{
    if (!EmEdicaoEntidade())
        return;
    TField* codigo = qryEntidade->FieldByName(QStringLiteral("CODIGO_PAIS"));
    const QVariant descricao = codigo->IsNull() ? QVariant()
                                                : BuscaCampo(QStringLiteral("tavro_fis.pais"), QStringLiteral("descricao"),
                                                             QStringLiteral("codigo_pais"), QString(), codigo->Value());
    qryEntidade->FieldByName(QStringLiteral("DESCRICAO_PAIS"))->SetValue(descricao);
}

// ----- before the post

void TF_Entidade2_Detalhe::AtualizaPecuarista()
{
    tavro::ui::TForm* tela = entities::CriaTela(QStringLiteral("TF_Entidade2_Pecuarista"), nullptr);
    entities::TLiberaTela libera{tela};
    auto* q = tela->findChild<TQuery*>(QStringLiteral("Q_Pecuarista"));
    auto* pecuarista = qobject_cast<TDetailGridBase*>(tela);
    if (!q || !pecuarista)
        throw Exception(QStringLiteral("A tela TF_Entidade2_Pecuarista não está disponível."));
    // Only a rancher row that holds the entity's old document follows it.
    TField* documento = q->FieldByName(QStringLiteral("CPF_CNPJ"));
    if (documento->AsString() != m_cpfAntigo)
        return;
    if (q->State() == dsBrowse)
        q->Edit();
    documento->SetAsString(texto(qryEntidade, "CPF_CNPJ"));
    // Called, not clicked: a refusal of the rancher's checks reaches the entity's post, which writes
    // the entity itself.
    const QScopedValueRollback<bool> noPost(m_postandoEntidade, true);
    pecuarista->B_GravaClick(pecuarista->B_Grava);
}

void TF_Entidade2_Detalhe::qryEntidadeBeforePost(TDataSet*)
{
    const bool telemarketing = Config("UTILIZA_TELEMARKETING").toInt() == 1;
    const QString forma = texto(qryEntidade, "TIPO_ENTIDADE");
    // 1-2 phones
    if (Config("OBRIGATORIEDADE_TELEFONE").toInt() == 1 && !telemarketing && texto(qryEntidade, "FONE").isEmpty())
        recusa(QStringLiteral("É necessário informar o Telefone, por favor verifique! "), dbeTelefone);
    if (GetConfiguracao(QStringLiteral("utiliza_telemarketing")).toInt() == 0) {
        if (!dbeTelefone->Text().isEmpty())
            ValidaTelefone(0, dbeTelefone->Text(), QLatin1Char('T'));
        if (!dbeFAX->Text().isEmpty())
            ValidaTelefone(0, dbeFAX->Text(), QLatin1Char('F'));
        if (!DBEdit1->Text().isEmpty())
            ValidaTelefone(0, DBEdit1->Text(), QLatin1Char('C'));
    }
    // 3-8 address
    TField* cep = qryEntidade->FieldByName(QStringLiteral("CEP"));
    if ((situacao == QLatin1String("N") && cep->IsNull()) || (!cep->IsNull() && cep->AsString().isEmpty()))
        recusa(QStringLiteral("O Campo CEP não pode ser nulo! "), dbeCEP);
    QString semPontos = texto(qryEntidade, "ENDERECO");
    semPontos.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    if (semPontos.size() < 3)
        recusa(QStringLiteral("O campo endereço deve conter mais que três caracteres, diferentes de pontos e espaços! "),
               dbeEndereco);
    if (texto(qryEntidade, "NUMERO").isEmpty())
        recusa(QStringLiteral("O Campo Número não pode ser nulo! "), DBENUMERO);
    if (texto(qryEntidade, "BAIRRO").isEmpty())
        recusa(QStringLiteral("O Campo Bairro não pode ser nulo! "), dbeBairro);
    if (texto(qryEntidade, "CIDADE").isEmpty())
        recusa(QStringLiteral("O Campo Cidade não pode ser nulo! "), dbeCidade);
    if (texto(qryEntidade, "RG_INSCRICAO").isEmpty()) {
        ui::MessageBox(QStringLiteral("O campo \"RG/Inscr. Est.\" não pode ser nulo."), QStringLiteral("Mensagem"),
                       ui::MB_OK | ui::MB_ICONWARNING);
        throw EAbort();
    }
    // 9-11 documents
    if (forma == QLatin1String("E") && qryEntidade->FieldByName(QStringLiteral("CPF_CNPJ"))->IsNull())
        qryEntidade->FieldByName(QStringLiteral("CPF_CNPJ"))
            ->SetValue(qryEntidade->FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsString());
    if (!ValidaCPFCNPJ())
        throw EAbort();
    if (forma == QLatin1String("J") && Brasil() && GetConfiguracao(QStringLiteral("validar_inscricao_estadual")).toInt() == 1 &&
        ValidaInscricaoEstadual(texto(qryEntidade, "RG_INSCRICAO"), texto(qryEntidade, "UF")) == 1)
        recusa(QStringLiteral("A Inscrição Estadual não é válida !"), dbeRG_IE);
    // 12 city and state
    if (GetConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).toInt() == 1 &&
        (texto(qryEntidade, "CIDADE").isEmpty() || texto(qryEntidade, "UF").isEmpty()))
        recusa(QStringLiteral("É necessário informar a Cidade !"), dbeCidade);
    // 13 country
    auto idPais = [](const QVariant& codigo) {
        return codigo.isNull() ? QVariant()
                               : BuscaCampo(QStringLiteral("tavro_fis.pais"), QStringLiteral("Id_Pais"),
                                            QStringLiteral("codigo_pais"), QString(), codigo);
    };
    TField* pais = qryEntidade->FieldByName(QStringLiteral("ID_PAIS"));
    if (forma == QLatin1String("E")) {
        pais->SetValue(idPais(qryEntidade->FieldByName(QStringLiteral("CODIGO_PAIS"))->Value()));
    } else {
        pais->Clear();
        const int instalacao = Config("CODIGO_PAIS_EMPRESA").toInt();
        if (instalacao == 55 || instalacao == 5860)
            pais->SetValue(idPais(instalacao));
    }
    // 14-16 person's data
    if (forma == QLatin1String("F") && texto(qryEntidade, "NUMERO_RG").trimmed().isEmpty())
        recusa(QStringLiteral("Para Pessoa Física, é necessário preencher o campo RG! Por favor, verifique! "), DBERG);
    if (!ValidaEmail(texto(qryEntidade, "E_MAIL")))
        recusa(QStringLiteral("Atenção! Este email é inválido! Por favor verifique!"), dbeEMail);
    Q_Proprietario->Close();
    Q_Proprietario->ParamByName(QStringLiteral("cpf_cnpj")).SetAsString(texto(qryEntidade, "CPF_CNPJ"));
    Q_Proprietario->Open();
    if (!Q_Proprietario->IsEmpty() && qryEntidade->FieldByName(QStringLiteral("DATA_NASCIMENTO"))->IsNull() &&
        (TipoMarcado(Papel::Terceiro) || rbTipos[int(Papel::Terceiro)]->isChecked()))
        recusa(QStringLiteral("É Necessário Informar a Data de Nascimento! "), DBDateEdit1);
    // 17 the rancher's document follows the entity's
    if (TipoMarcado(Papel::Pecuarista) && texto(qryEntidade, "CPF_CNPJ") != m_cpfAntigo && qryEntidade->State() == dsEdit)
        AtualizaPecuarista();
    // 18-19 e-mails
    PostaEmailPendente();
    RegraEmailFaturamento();
}
