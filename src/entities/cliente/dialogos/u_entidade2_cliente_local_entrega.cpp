// TF_Entidade2_Cliente_Local_Entrega: one delivery place of the customer. Its postal code fills
// street, district, city and state from the postal-code service or the local tables; the tax
// number's caption and mask follow the entity's legal form.

#include "entities/cliente/cliente_aberto.h"
#include "entities/kit/dialogo_linha.h"

#include "entities/cadastros/u_cep.h"
#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global2.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The chosen value is stored in the CEP field, so the postal code must stay the column that the
// search returns. The join leaves out postal codes whose city is not in CIDADE.
const char* const kSqlPesquisaCep =
    "SELECT /*PRG#4358*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO \"Cidade\", C.UF \"Estado\"  FROM TAVRO_FIN.CEP, "
    "TAVRO_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE";

// The address has two sources, chosen by UTILIZA_WEBSERVICE_CEP: TF_CEP, through cepServico and
// preencheServico, or the local tables, in dbeCEPExit. Leaving the postal code and pressing its
// search button both lead to one of them. Which address fields may be typed in depends on the
// source and on what it returned.
class TF_Entidade2_Cliente_Local_Entrega : public TDialogoLinha<TF_DetailGrid2> {
public:
    explicit TF_Entidade2_Cliente_Local_Entrega(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
    {
        setObjectName(QStringLiteral("F_Entidade2_Cliente_Local_Entrega"));
        SetCaption(QStringLiteral("Local de entrega"));
        dbeCEP = Edita("dbeCEP", "CEP", QStringLiteral("CEP"), &sbPesquisaCEP, "sbPesquisaCEP");
        dbeEndereco = Edita("dbeEndereco", "ENDERECO", QStringLiteral("Endereço"));
        DBENUMERO = Edita("DBENUMERO", "NUMERO", QStringLiteral("Número"));
        DBENUMERO->setMaxLength(20);
        dbeBairro = Edita("dbeBairro", "BAIRRO", QStringLiteral("Bairro"));
        dbeCidade = Edita("dbeCidade", "CIDADE", QStringLiteral("Cidade"));
        dbeUF = Edita("dbeUF", "UF", QStringLiteral("UF"));
        for (TDBEdit* e : {dbeEndereco, dbeBairro})
            e->SetCharCase(TEditCharCase::ecUpperCase);
        // City and state are normally derived from the postal code, so they start both read-only
        // and disabled. Only the foreign branch of dbeCEPExit opens them, and it has to undo both
        // settings.
        for (TDBEdit* e : {dbeCidade, dbeUF}) {
            e->SetReadOnly(true);
            e->setEnabled(false);
        }
        Edita("DBEPONTOREFERENCIA", "PONTO_REFERENCIA", QStringLiteral("Ponto de Referência"));
        Edita("dbeItinerario", "ITINERARIO", QStringLiteral("Itinerário / Observações"));
        Edita("dbeTelefone", "TELEFONE", QStringLiteral("Telefone"));
        dbeCnpj = Edita("dbeCnpj", "CNPJ_COBRANCA", QStringLiteral("CNPJ"));
        // The caption exists only once Edita has added the row, so it is fetched after that call.
        // FormShow changes its text to suit the legal form.
        Label1 = qobject_cast<QLabel*>(Formulario()->labelForField(dbeCnpj));
        Label1->setObjectName(QStringLiteral("Label1"));
        Edita("dbeRazaoSocial", "RAZAO_SOCIAL", QStringLiteral("Razão Social"));
        Edita("dbeInscricaoEstadual", "INSCRICAO_ESTADUAL", QStringLiteral("Inscrição Estadual"));
        Edita("dbeNumeroMatricula", "NUMERO_MATRICULA", QStringLiteral("Número Matrícula"));
        Edita("edtLatitude", "LATITUDE", QStringLiteral("Latitude"));
        Edita("edtLongitude", "LONGITUDE", QStringLiteral("Longitude"));
        FormLayout->addStretch(1);
        // Street and district start locked; FormShow then decides by customer and configuration.
        HabilitaCamposEndereco(false);
        dbeCEP->OnExit = [this](QObject*) { dbeCEPExit(); };
        dbeCEP->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3)
                sbPesquisaCEP->click();
        };
        ui::on(sbPesquisaCEP, &QToolButton::clicked, this, [this](bool) { sbPesquisaCEPClick(); });
        resize(520, 560);
    }

    TDBEdit* dbeCEP = nullptr;
    TDBEdit* dbeEndereco = nullptr;
    TDBEdit* DBENUMERO = nullptr;
    TDBEdit* dbeBairro = nullptr;
    TDBEdit* dbeCidade = nullptr;
    TDBEdit* dbeUF = nullptr;
    TDBEdit* dbeCnpj = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* sbPesquisaCEP = nullptr;

    // The flag governs street and district only. City and state are disabled whichever value is
    // passed, which also closes them again after a foreign address had opened them.
    void HabilitaCamposEndereco(bool Habilitar)
    {
        for (TDBEdit* e : {dbeEndereco, dbeBairro})
            habilita(e, Habilitar);
        dbeCidade->setEnabled(false);
        dbeUF->setEnabled(false);
    }

    void FormShow(QObject* sender) override
    {
        FirstTabField = dbeCEP;
        TDialogoLinha::FormShow(sender);
        TF_Entidade2_Cliente* cliente = entities::cliente::Tela();
        const QString tipoPessoa =
            entities::cliente::LinhaCliente(cliente)->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString();
        // Locked only when both hold: the type is not "E" and the service setting is not 0. With
        // type "E" the fields are open whatever the setting, and with setting 0 they are open for
        // every type.
        HabilitaCamposEndereco(!(tipoPessoa != QLatin1String("E") && config("UTILIZA_WEBSERVICE_CEP").toInt() != 0));
        const int forma = F_Entidade2_Detalhe->dbrgFormaJuridica->ItemIndex();
        const bool brasil = config("CODIGO_PAIS_EMPRESA").toInt() == 55;
        TField* cnpj = Item()->FieldByName(QStringLiteral("CNPJ_COBRANCA"));
        // Index 0 is the legal entity (CNPJ) and 1 the natural person (CPF). Any other index takes
        // the state registration caption and an empty mask, so a mask set for an earlier row does
        // not remain.
        if (forma == 0 || forma == 1) {
            const bool juridica = forma == 0;
            const QString padrao = juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
            if (brasil) {
                Label1->setText(padrao);
                cnpj->SetEditMask(juridica ? entities::cliente::MascaraCnpj(cliente) : entities::cliente::MascaraCpf(cliente));
                return;
            }
            // Outside Brazil the caption and mask come from the configuration. With no name
            // configured, the caption falls back to CNPJ or CPF and the mask is not touched.
            const QString nome = config(juridica ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA").toString();
            Label1->setText(nome.isEmpty() ? padrao : nome);
            if (!nome.isEmpty())
                cnpj->SetEditMask(
                    config(juridica ? "EXTERIOR_MASCARA_PESSOA_JURID" : "EXTERIOR_MASCARA_PESSOA_FISICA").toString());
        } else {
            Label1->setText(QStringLiteral("Insc. Estadual"));
            cnpj->SetEditMask(QString());
        }
    }

    // Takes one of three ways: a foreign entity with the service on gets open fields and no
    // lookup; with the service on, the address comes from TF_CEP; otherwise it comes from the
    // local tables. A row not in edit is left alone.
    void dbeCEPExit()
    {
        if (!EmEdicaoLinha())
            return;
        const bool servico = config("UTILIZA_WEBSERVICE_CEP").toInt() == 1;
        if (servico && estrangeiro()) {
            for (TDBEdit* e : {dbeEndereco, dbeBairro, dbeCidade, dbeUF}) {
                e->SetReadOnly(false);
                habilita(e, true);
            }
            return;
        }
        const QString cep = campo("CEP")->AsString();
        if (servico) {
            TDadosCEP dados;
            const int r = cepServico([&](TF_CEP& s) { return s.Consulta(cep); }, dados);
            // The codes are tested one after the other and rely on Abort not returning: if it did,
            // -1 would also reach the next test and show a second message.
            if (r == -1) {
                MessageDlg(QStringLiteral("CEP não encontrado!"), MsgKind::Warning, kOK);
                Abort();
            }
            if (r != 0) {
                MessageDlg(QStringLiteral("Falha na Comunicação!"), MsgKind::Error, kOK);
                Abort();
            }
            preencheServico(dados);
            return;
        }
        HabilitaCamposEndereco(true);
        // Only an empty street is filled in, so one already typed survives a new pass through the
        // field. The service path differs: it overwrites the street.
        if (!cep.isEmpty() && campo("ENDERECO")->AsString().isEmpty())
            campo("ENDERECO")
                ->SetValue(BuscaCampo(QStringLiteral("TAVRO_FIN.CEP"), QStringLiteral("LOGRADOURO"), QStringLiteral("CEP"),
                                      QString(), cep));
        TQuery cidade;
        cidade.SetDatabaseName(QStringLiteral("Data_Base"));
        cidade.SQL().SetText(QStringLiteral(
            "SELECT /*PRG#4366*/\n  C.DESCRICAO,\n  C.UF,\n  C.ID_CIDADE\nFROM\n  TAVRO_FIN.CEP,\n  TAVRO_FIN.CIDADE C\n"
            "WHERE\n  (CEP.CODIGO_CIDADE = C.ID_CIDADE) AND\n  (CEP.CEP = :CEP)"));
        cidade.ParamByName(QStringLiteral("CEP")).SetAsString(cep);
        cidade.Open();
        const bool achou = !cidade.IsEmpty();
        // A city that was found is always written. When none is found, setting 1 clears city and
        // state; with another setting, a row being edited takes them from the entity, and a row
        // being inserted keeps what it has.
        if (GetConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).toInt() == 1 || achou) {
            campo("CIDADE")->SetValue(achou ? cidade.Fields(0)->Value() : QVariant());
            campo("UF")->SetValue(achou ? cidade.Fields(1)->Value() : QVariant());
        } else if (Item()->State() == dsEdit) {
            // The city of the entity open in the detail screen, never another row of the list.
            campo("CIDADE")->SetValue(F_Entidade2_Detalhe->qryEntidade->FieldByName(QStringLiteral("CIDADE"))->Value());
            campo("UF")->SetValue(F_Entidade2_Detalhe->qryEntidade->FieldByName(QStringLiteral("UF"))->Value());
        }
        // Comes last, once the fields are filled; the foreign and service paths have returned
        // before this point.
        entities::AvisaCepInvalido(cep);
    }

    // Searches by the service or in the local table. A foreign entity uses the local search even
    // with the service on; the call to dbeCEPExit at the end then opens the address fields for it.
    void sbPesquisaCEPClick()
    {
        if (!sbPesquisaCEP->isEnabled())
            return;
        if (config("UTILIZA_WEBSERVICE_CEP").toInt() == 1 && !estrangeiro()) {
            TDadosCEP dados;
            const int r = cepServico([](TF_CEP& s) { return s.Pesquisa(); }, dados);
            // -2 ends the search without a message and before PoeEmEdicao, so the row is not put
            // into edit for nothing.
            if (r == -2)
                return;
            PoeEmEdicao();
            if (r != 0) {
                if (r == -1)
                    MessageDlg(QStringLiteral("CEP não encontrado!"), MsgKind::Warning, kOK);
                else
                    MessageDlg(QStringLiteral("Falha na Comunicação!"), MsgKind::Error, kOK);
                // The focus is moved only if the edit is visible and enabled, so that it can take
                // it.
                if (dbeCEP->isEnabled() && dbeCEP->isVisible())
                    dbeCEP->setFocus();
                return;
            }
            // preencheServico does not write the postal code. In dbeCEPExit the user has typed it
            // already; here it comes from the search and has to be stored first.
            campo("CEP")->SetAsString(dados.CEP);
            preencheServico(dados);
            return;
        }
        dbeCEP->setFocus();
        auto* pesquisa = TForm::Create<TF_PesquisaGlobal2>(this);
        entities::TLiberaTela libera{pesquisa};
        const QVariant escolhido = pesquisa->Open(QString::fromUtf8(kSqlPesquisaCep), 1, 3, 1, pgWordSearch);
        if (escolhido.isNull())
            return;
        // Needed before the field is written, and also because dbeCEPExit returns at once for a
        // row not in edit.
        PoeEmEdicao();
        campo("CEP")->SetValue(escolhido);
        dbeCEPExit();
    }

private:
    TField* campo(const char* nome) const { return Item()->FieldByName(QString::fromLatin1(nome)); }
    // Looks in the configuration query of the detail screen first and asks GetConfiguracao only
    // when the query has no such column. A column that exists but is NULL is returned as it is,
    // without the second lookup; toInt() then gives 0.
    static QVariant config(const char* coluna)
    {
        TField* f = F_Entidade2_Detalhe->Q_ConfigTavro->FindField(QString::fromLatin1(coluna));
        return f ? f->Value() : GetConfiguracao(QString::fromLatin1(coluna));
    }
    // Looks at the entity open in the detail screen, not at the delivery row, so the answer is the
    // same for all delivery places of that entity.
    static bool estrangeiro()
    {
        return F_Entidade2_Detalhe->qryEntidade->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() == QLatin1String("E");
    }
    // Sets state and colour together, so that a locked field also looks locked.
    static void habilita(TDBEdit* e, bool sim)
    {
        e->setEnabled(sim);
        e->setStyleSheet(sim ? QStringLiteral("background-color: white;") : QStringLiteral("background-color: palette(window);"));
    }
    // The postal-code service through the registry: its answer and what it found.
    static int cepServico(const std::function<int(TF_CEP&)>& chamada, TDadosCEP& dados)
    {
        // The screen is created by its registered name, without an owner, and handed to a guard
        // that lasts until the function ends.
        TForm* tela = entities::CriaTela(QStringLiteral("TF_CEP"), nullptr);
        entities::TLiberaTela libera{tela};
        // The registry returns a plain TForm, so the type is checked at run time; a missing screen
        // and one of another class both end in the exception.
        auto* servico = dynamic_cast<TF_CEP*>(tela);
        if (!servico)
            throw Exception(QStringLiteral("A tela TF_CEP não está disponível."));
        const int r = chamada(*servico);
        // Copied while the screen is still there, since callers read the data after it is gone. It
        // is filled in for every answer, but callers use it only when the code is 0.
        dados = servico->Dados;
        return r;
    }
    // Replaces all four address fields, even with empty texts, so nothing of the previous address
    // is left mixed with the new one. The row must already be in edit.
    void preencheServico(const TDadosCEP& dados)
    {
        campo("ENDERECO")->SetAsString(dados.Endereco);
        campo("BAIRRO")->SetAsString(dados.Bairro);
        campo("CIDADE")->SetAsString(dados.Municipio);
        campo("UF")->SetAsString(dados.UF);
        // A street the service gave stays as given; an empty one is typed by the user.
        habilita(dbeEndereco, dados.Endereco.isEmpty());
        habilita(dbeBairro, dados.Bairro.isEmpty());
        // The service data used here has no house number, so the focus goes to the field the user
        // still has to fill in.
        DBENUMERO->setFocus();
    }
};

// Registered by name during static initialisation, the way this unit itself obtains TF_CEP.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_Local_Entrega"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Cliente_Local_Entrega>(owner);
});

}  // namespace
