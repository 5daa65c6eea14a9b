// TF_Entidade2_Funcionario_Dependente: one dependant of a staff member (employee or third party),
// on a query of its own; it stores the row itself and reopens the dependants of the screen that
// opened it (its Entidade).

#include "entities/funcionario/funcionario_aberto.h"
#include "entities/kit/dialogo_linha.h"

#include "entities/componentes.h"
#include "entities/kit/ligacoes.h"
#include "entities/kit/lista.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The columns the dialog writes, the key first.
const char* const kColunas[] = {"ID_DEPENDENTE",
                                "CODIGO_FUNCIONARIO",
                                "NOME",
                                "CPF",
                                "SEXO",
                                "ID_ESTADO_CIVIL",
                                "ID_NACIONALIDADE",
                                "DATA_NASCIMENTO",
                                "LOCAL_NASCIMENTO",
                                "UF",
                                "DATA_ENTREGA_CERTIDAO",
                                "GRAU_PARENTESCO",
                                "CARTORIO",
                                "NUMERO_REGISTRO",
                                "NUMERO_LIVRO",
                                "NUMERO_FOLHA",
                                "DATA_FREQUENCIA_ESCOLAR",
                                "DATA_ULTIMA_VACINACAO",
                                "DEPENDE_SALARIO_FAMILIA",
                                "DEPENDE_IMPOSTO_RENDA",
                                "DEPENDE_PLANO_SAUDE"};

// Builds the INSERT from kColunas: each column gives one name and one parameter of the same name,
// so NOME goes in as NOME and :NOME. Both lists grow in the same pass, which keeps the values
// aligned with the names. A column added to kColunas must also be selected by qryDependente, since
// the parameters are filled from fields of the same name.
QString Insercao()
{
    QStringList nomes, valores;
    for (const char* c : kColunas) {
        nomes << QString::fromLatin1(c);
        valores << QLatin1Char(':') + QString::fromLatin1(c);
    }
    // Both texts go into a single arg call, which fills %1 and %2 in one pass.
    return QStringLiteral("INSERT INTO TAVRO_RH.DEPENDENTE\n  (%1)\nVALUES\n  (%2)")
        .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// Builds the UPDATE from the same list, so the insert and the update cannot drift apart. The key
// stays out of the SET part and appears only in the WHERE, as the value the row had when it was
// read (OLD_).
QString Alteracao()
{
    QStringList pares;
    // The comparison is by text, not by pointer. For CPF the pair comes out as "CPF = :CPF",
    // because arg replaces both occurrences of %1.
    for (const char* c : kColunas)
        if (qstrcmp(c, "ID_DEPENDENTE") != 0)
            pares << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(c));
    return QStringLiteral("UPDATE TAVRO_RH.DEPENDENTE\n   SET %1\n WHERE ID_DEPENDENTE = :OLD_ID_DEPENDENTE")
        .arg(pares.join(QStringLiteral(",\n       ")));
}

// The dialog lives on one row of qryDependente. One of the two Prepara methods opens the query and
// puts the row in insert or edit, the controls write to it through Fonte, AntesDoPost turns the
// typed codes into ids, and ItemGravado tells the opening screen. The class is local to this file,
// so openers reach it by its registered name and call its invokable methods by name.
class TF_Entidade2_Funcionario_Dependente : public TDialogoLinha<TF_DetailGrid2> {
    Q_OBJECT
    Q_PROPERTY(QString Entidade MEMBER Entidade)
public:
    explicit TF_Entidade2_Funcionario_Dependente(QWidget* owner) : TDialogoLinha(owner, TGravacaoLinha::PeloDialogo)
    {
        setObjectName(QStringLiteral("F_Entidade2_Funcionario_Dependente"));
        SetCaption(QStringLiteral("Detalhes do Dependente"));
        // Outer joins: a dependant without nationality, civil state or state is found all the same.
        qryDependente = entities::NovaQuery(
            this, "qryDependente",
            QStringLiteral(
                "SELECT D.ID_DEPENDENTE, D.CODIGO_FUNCIONARIO, D.NOME, D.CPF, D.SEXO, D.ID_ESTADO_CIVIL, D.ID_NACIONALIDADE,\n"
                "       D.DATA_NASCIMENTO, D.LOCAL_NASCIMENTO, D.UF, D.DATA_ENTREGA_CERTIDAO, D.GRAU_PARENTESCO, D.CARTORIO,\n"
                "       D.NUMERO_REGISTRO, D.NUMERO_LIVRO, D.NUMERO_FOLHA, D.DATA_FREQUENCIA_ESCOLAR, D.DATA_ULTIMA_VACINACAO,\n"
                "       D.DEPENDE_SALARIO_FAMILIA, D.DEPENDE_IMPOSTO_RENDA, D.DEPENDE_PLANO_SAUDE,\n"
                "       E.NOME NOME_ESTADO, N.CODIGO_NACIONALIDADE, N.DESCRICAO DESCRICAO_NACIONALIDADE,\n"
                "       EC.CODIGO_ESTADO_CIVIL, EC.DESCRICAO DESCRICAO_ESTADO_CIVIL\n"
                "  FROM TAVRO_RH.DEPENDENTE D\n"
                "  LEFT JOIN TAVRO_RH.NACIONALIDADE N ON N.ID_NACIONALIDADE = D.ID_NACIONALIDADE\n"
                "  LEFT JOIN TAVRO_RH.ESTADO_CIVIL EC ON EC.ID_ESTADO_CIVIL = D.ID_ESTADO_CIVIL\n"
                "  LEFT JOIN TAVRO_MAT.ESTADO E ON E.UF = D.UF\n"
                " WHERE D.CODIGO_FUNCIONARIO = :codigo_funcionario\n"
                "   AND D.ID_DEPENDENTE = :id_dependente"));
        // The types are declared here because id_dependente may be opened with no value at all:
        // PreparaDetalhe clears it.
        qryDependente->ParamByName(QStringLiteral("codigo_funcionario")).SetDataType(ftInteger);
        qryDependente->ParamByName(QStringLiteral("id_dependente")).SetDataType(ftInteger);
        // The SELECT joins four tables, so the row is written through the statements of the update
        // object, which touch DEPENDENTE alone. The descriptions and codes brought by the joins
        // can be changed in the row for display and are never stored, as they are not in kColunas.
        qryDependente->SetCachedUpdates(true);
        qryDependente->SetUpdateObject(entities::NovaAtualizacao(
            this, "usqlDependente", Insercao(), Alteracao(),
            QStringLiteral("DELETE FROM TAVRO_RH.DEPENDENTE WHERE ID_DEPENDENTE = :OLD_ID_DEPENDENTE")));
        // The CPF mask comes from the configuration and is set on the field after each open,
        // before the user can type in it.
        qryDependente->AfterOpen = [this](TDataSet*) {
            qryDependente->FieldByName(QStringLiteral("CPF"))
                ->SetEditMask(GetConfiguracao(QStringLiteral("mascara_cpf")).toString());
        };
        // The defaults hang on the insert event, so they are filled whichever path calls Insert.
        qryDependente->AfterInsert = [this](TDataSet*) { NovaLinha(); };
        qryDependente->BeforePost = [this](TDataSet*) { AntesDoPost(); };
        Fonte->SetDataSet(qryDependente);
        // The save button follows the state of the row: enabled only while it is being inserted or
        // edited. Both Prepara methods set it again at their end.
        Fonte->OnStateChange = [this](TDataSource*) { B_Grava->setEnabled(EmEdicaoLinha()); };

        auto* codigo = new TDBText(this);
        codigo->setObjectName(QStringLiteral("DBText1"));
        codigo->SetDataSource(Fonte);
        codigo->SetDataField(QStringLiteral("ID_DEPENDENTE"));
        Formulario()->addRow(QStringLiteral("Código"), codigo);
        DBEdit1 = Maiusculas(Edita("DBEdit1", "NOME", QStringLiteral("Nome")));
        DBEdit2 = Maiusculas(Edita("DBEdit2", "CPF", QStringLiteral("CPF")));
        // The captions and the stored values are paired by position: Feminino stores F, Masculino
        // stores M. Reordering one list without the other would change the meaning of stored rows.
        rgSexo = entities::CriaGrupo(this, Fonte, QStringLiteral("rgSexo"), QString(), QStringLiteral("SEXO"),
                                     {QStringLiteral("Feminino"), QStringLiteral("Masculino")},
                                     {QStringLiteral("F"), QStringLiteral("M")});
        Formulario()->addRow(QStringLiteral("Sexo"), rgSexo);
        // The user types the code, which is a joined column; the id that DEPENDENTE keeps is found
        // from it in AntesDoPost.
        dbeEstadoCivil = Codificado("dbeEstadoCivil", "CODIGO_ESTADO_CIVIL", "Estado Civil", &sbEstadoCivil, "sbEstadoCivil",
                                    "DESCRICAO_ESTADO_CIVIL");
        dbeNacionalidade = Codificado("dbeNacionalidade", "CODIGO_NACIONALIDADE", "Nacionalidade", &sbNacionalidade,
                                      "sbNacionalidade", "DESCRICAO_NACIONALIDADE");
        dbdNascimento = Data("dbdNascimento", "DATA_NASCIMENTO", "Nascimento");
        DBEdit3 = Maiusculas(Edita("DBEdit3", "LOCAL_NASCIMENTO", QStringLiteral("Local Nascimento")));
        // UF is its own key: the typed text is the column that is stored, so unlike the two codes
        // above it needs no id at the post.
        dbeUF = Codificado("dbeUF", "UF", "UF", &sbUF, "sbUF", "NOME_ESTADO");
        dbeUF->SetCharCase(TEditCharCase::ecUpperCase);
        dbdEntregaCertidao = Data("dbdEntregaCertidao", "DATA_ENTREGA_CERTIDAO", "Entrega Certidão");
        // The stored value is the item's position plus one: Filho(a) at index 0 stores 1, Avós at
        // index 4 stores 5. RegraParentesco depends on 1 being the child, both here by index and
        // in FormShow by value.
        rgGrauParentesco = entities::CriaGrupo(
            this, Fonte, QStringLiteral("rgGrauParentesco"), QStringLiteral("Grau Parentesco"), QStringLiteral("GRAU_PARENTESCO"),
            {QStringLiteral("Filho(a)"), QStringLiteral("Pais"), QStringLiteral("Irmã(o)"), QStringLiteral("Conjuge"),
             QStringLiteral("Avós"), QStringLiteral("Neto(a)"), QStringLiteral("Sobrinho(a)"), QStringLiteral("Sogro(a)"),
             QStringLiteral("Outros")},
            {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
        // The nine items become three rows of three.
        EmColunas(rgGrauParentesco, 3);
        FormLayout->addWidget(rgGrauParentesco);
        // A second form, below the kinship group, takes the registry fields and the two dates that
        // apply only to a child.
        auto* registro = entities::FormularioDialogo();
        registro->setHorizontalSpacing(6);
        FormLayout->addLayout(registro);
        for (auto [nome, campo, rotulo] :
             {std::tuple{"DBEdit4", "CARTORIO", "Cartório"}, std::tuple{"DBEdit5", "NUMERO_REGISTRO", "Número Registro"},
              std::tuple{"DBEdit6", "NUMERO_LIVRO", "Número Livro"}, std::tuple{"DBEdit7", "NUMERO_FOLHA", "Número Folha"}}) {
            auto* e = Maiusculas(new TDBEdit(this));
            e->setObjectName(QString::fromLatin1(nome));
            e->SetDataSource(Fonte);
            e->SetDataField(QString::fromLatin1(campo));
            registro->addRow(QString::fromUtf8(rotulo), e);
        }
        dbdFrequenciaEscolar =
            Data("dbdFrequenciaEscolar", "DATA_FREQUENCIA_ESCOLAR", "Atestado Frequência Escolar em", registro);
        dbdUltimaVacinacao = Data("dbdUltimaVacinacao", "DATA_ULTIMA_VACINACAO", "Última Vacinação", registro);
        auto* flags = new QHBoxLayout;
        FormLayout->addLayout(flags);
        // Each tuple carries the address of the member to fill, so the loop creates the box and
        // leaves it reachable through its field. The captions have accents and go through
        // fromUtf8; the object and column names are plain ASCII.
        for (auto [caixa, nome, campo, rotulo] :
             {std::tuple{&cbSalarioFamilia, "cbSalarioFamilia", "DEPENDE_SALARIO_FAMILIA", "Depende Salário Família"},
              std::tuple{&cbImpostoRenda, "cbImpostoRenda", "DEPENDE_IMPOSTO_RENDA", "Depende Imposto Renda"},
              std::tuple{&cbPlanoSaude, "cbPlanoSaude", "DEPENDE_PLANO_SAUDE", "Depende Plano Saúde"}}) {
            *caixa = new TDBCheckBox(this);
            (*caixa)->setObjectName(QString::fromLatin1(nome));
            (*caixa)->setText(QString::fromUtf8(rotulo));
            (*caixa)->SetDataSource(Fonte);
            (*caixa)->SetDataField(QString::fromLatin1(campo));
            flags->addWidget(*caixa);
        }
        FormLayout->addStretch(1);
        FirstTabField = DBEdit1;
        // A change of kinship applies the rule at once. The test uses the index on screen, where 0
        // is Filho(a).
        rgGrauParentesco->OnClick = [this](QObject*) { RegraParentesco(rgGrauParentesco->ItemIndex() == 0); };

        // The coded fields: their exits only while the row is edited.
        dbeEstadoCivil->OnExit = [this](QObject*) {
            Descricao("CODIGO_ESTADO_CIVIL", "DESCRICAO_ESTADO_CIVIL", "TAVRO_rh.estado_civil", "Descricao",
                      "codigo_estado_civil", true);
        };
        dbeNacionalidade->OnExit = [this](QObject*) {
            Descricao("CODIGO_NACIONALIDADE", "DESCRICAO_NACIONALIDADE", "TAVRO_rh.nacionalidade", "Descricao",
                      "codigo_nacionalidade", true);
        };
        // The state passes false for requerCodigo: the lookup also runs when UF is blank, so the
        // name shown is written again instead of keeping that of the previous state.
        dbeUF->OnExit = [this](QObject*) { Descricao("UF", "NOME_ESTADO", "tavro_mat.estado", "nome", "uf", false); };
        // The number given to Pesquisa is the position of the code in its SELECT: 2 here and for
        // the nationality, where the description comes first, and 1 for the state, where uf comes
        // first. Changing the order of the columns means changing that number too.
        LigaPesquisa(dbeEstadoCivil, sbEstadoCivil, QStringLiteral("CODIGO_ESTADO_CIVIL"), [this] {
            return Pesquisa(
                QStringLiteral("SELECT descricao \"Descrição\", codigo_estado_civil \"Código\" FROM TAVRO_rh.estado_civil\n"
                               " WHERE descricao LIKE :wordsearch"),
                2, true);
        });
        LigaPesquisa(dbeNacionalidade, sbNacionalidade, QStringLiteral("CODIGO_NACIONALIDADE"), [this] {
            return Pesquisa(
                QStringLiteral("SELECT descricao \"Descrição\", codigo_nacionalidade \"Código\" FROM TAVRO_rh.nacionalidade\n"
                               " WHERE descricao LIKE :wordsearch"),
                2, true);
        });
        LigaPesquisa(dbeUF, sbUF, QStringLiteral("UF"), [this] {
            return Pesquisa(QStringLiteral("SELECT uf \"UF\", nome \"Nome\" FROM TAVRO_mat.estado WHERE nome LIKE :wordsearch"),
                            1, true);
        });
        resize(560, 640);
    }

    TQuery* Item() const override { return qryDependente; }

    // Prepares a new dependant of CFunc. A cleared id_dependente makes the comparison with Null
    // match no row, so the query opens empty and Insert adds the only one. The third-position flag
    // decides whether a row is inserted; CSeq is accepted for the callers' argument list and not
    // used.
    Q_INVOKABLE void PreparaDetalhe(int CFunc, int /*CSeq*/, bool Insere)
    {
        // Must be set before Insert, whose AfterInsert runs NovaLinha and reads it.
        m_funcionario = CFunc;
        // The query is closed before its parameters change, so that Open runs it again with the
        // new values.
        qryDependente->Close();
        qryDependente->ParamByName(QStringLiteral("codigo_funcionario")).SetAsInteger(CFunc);
        qryDependente->ParamByName(QStringLiteral("id_dependente")).Clear();
        qryDependente->Open();
        if (Insere)
            qryDependente->Insert();
        B_Grava->setEnabled(EmEdicaoLinha());
    }

    // Prepares an existing dependant. The row is found by its id and also by the staff member, so
    // an id that belongs to someone else opens nothing. With Edita false the row is only shown and
    // the save button stays disabled.
    Q_INVOKABLE void PreparaDetalheAltera(int CFunc, int CDependente, int /*CSeq*/, bool Edita)
    {
        // Kept here too, so that B_NovoClick can start another dependant of the same person after
        // an edit.
        m_funcionario = CFunc;
        qryDependente->Close();
        qryDependente->ParamByName(QStringLiteral("codigo_funcionario")).SetAsInteger(CFunc);
        qryDependente->ParamByName(QStringLiteral("id_dependente")).SetAsInteger(CDependente);
        qryDependente->Open();
        if (Edita)
            qryDependente->Edit();
        B_Grava->setEnabled(EmEdicaoLinha());
    }

    // Brings the two child dates in line with the row just opened, since no click on the kinship
    // group has happened yet. When the query is closed the test stops at Active, no field is read,
    // and the dates are disabled.
    void FormShow(QObject* sender) override
    {
        TDialogoLinha::FormShow(sender);
        RegraParentesco(qryDependente->Active() &&
                        qryDependente->FieldByName(QStringLiteral("GRAU_PARENTESCO"))->AsInteger() == 1);
    }

    // Starts another dependant of the same staff member. A row still in edition is saved first; if
    // the save throws, the new row is not started and the typed data stays on screen.
    void B_NovoClick(QObject*) override
    {
        if (EmEdicaoLinha()) {
            // Comes before GravaItem, so that whatever the exits write to the row, such as a
            // description, is there when it is saved.
            ExecutaOnExit();
            GravaItem();
        }
        PreparaDetalhe(m_funcionario, -1, true);
        // The form is already visible, so the steps of its opening are run by hand for the new
        // row.
        FormShow(this);
    }

    void FormClose(QObject* sender, TCloseAction& action) override
    {
        TDialogoLinha::FormClose(sender, action);
        qryDependente->Close();
    }

    // The entity of the screen that opened the dialog, set as a property by the opener after the
    // row is prepared. It is read only in ItemGravado, so it must be there before the first save.
    QString Entidade;
    TQuery* qryDependente = nullptr;
    TDBEdit* DBEdit1 = nullptr;  // "Nome"
    TDBEdit* DBEdit2 = nullptr;  // "CPF"
    TDBEdit* DBEdit3 = nullptr;  // "Local Nascimento"
    TDBRadioGroup* rgSexo = nullptr;
    TDBEdit* dbeEstadoCivil = nullptr;
    QToolButton* sbEstadoCivil = nullptr;
    TDBEdit* dbeNacionalidade = nullptr;
    QToolButton* sbNacionalidade = nullptr;
    TDBEdit* dbeUF = nullptr;
    QToolButton* sbUF = nullptr;
    TDBDateEdit* dbdNascimento = nullptr;
    TDBDateEdit* dbdEntregaCertidao = nullptr;
    TDBRadioGroup* rgGrauParentesco = nullptr;
    TDBDateEdit* dbdFrequenciaEscolar = nullptr;
    TDBDateEdit* dbdUltimaVacinacao = nullptr;
    TDBCheckBox* cbSalarioFamilia = nullptr;
    TDBCheckBox* cbImpostoRenda = nullptr;
    TDBCheckBox* cbPlanoSaude = nullptr;

protected:
    // Tells the opening screen to reload its dependants, passing the id of the saved row. Any
    // Entidade other than "Funcionario", an empty one included, is taken as "Terceiro".
    // TelaPessoal throws when that screen is not open, and by then the row has been stored.
    void ItemGravado() override
    {
        const int id = qryDependente->FieldByName(QStringLiteral("ID_DEPENDENTE"))->AsInteger();
        entities::funcionario::TelaPessoal(Entidade == QLatin1String("Funcionario") ? Entidade : QStringLiteral("Terceiro"))
            .AtualizaGridDependente(id);
    }

private:
    // Returns the same edit, so the call can wrap its creation in one expression.
    static TDBEdit* Maiusculas(TDBEdit* e)
    {
        e->SetCharCase(TEditCharCase::ecUpperCase);
        return e;
    }

    // A coded edit with its button and, on the next form row, the description it names.
    TDBEdit* Codificado(const char* nome, const char* campo, const char* rotulo, QToolButton** botao, const char* nomeBotao,
                        const char* descricao)
    {
        TDBEdit* e = Edita(nome, campo, QString::fromUtf8(rotulo), botao, nomeBotao);
        auto* texto = new TDBText(this);
        // The label takes the edit's name without its first three letters: dbeEstadoCivil gives
        // lblEstadoCivil, dbeUF gives lblUF. The nome passed must therefore start with a
        // three-letter prefix.
        texto->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(nome).mid(3));
        texto->SetDataSource(Fonte);
        texto->SetDataField(QString::fromLatin1(descricao));
        Formulario()->addRow(QString(), texto);
        return e;
    }

    // Creates a date edit bound to campo and adds it to the given form, or to the dialog's main
    // form when form is null.
    TDBDateEdit* Data(const char* nome, const char* campo, const char* rotulo, QFormLayout* form = nullptr)
    {
        auto* d = new TDBDateEdit(this);
        d->setObjectName(QString::fromLatin1(nome));
        d->SetDataSource(Fonte);
        d->SetDataField(QString::fromLatin1(campo));
        (form ? form : Formulario())->addRow(QString::fromUtf8(rotulo), d);
        return d;
    }

    // The group's items laid out in rows of colunas.
    static void EmColunas(TDBRadioGroup* grupo, int colunas)
    {
        // The cast is unchecked: the group must have a grid layout, so this may be called only on
        // groups built that way.
        auto* grade = static_cast<QGridLayout*>(grupo->layout());
        // Direct children come in the order they were created, which keeps the buttons in the
        // order of the items.
        const QList<QRadioButton*> botoes = grupo->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < botoes.size(); ++i) {
            // Each button leaves its old cell before it gets the new one. With three columns,
            // button 4 goes to row 1, column 1.
            grade->removeWidget(botoes[i]);
            grade->addWidget(botoes[i], i / colunas, i % colunas);
        }
    }

    // New row: the staff member, the key from the sequence, a female child dependant for nothing.
    void NovaLinha()
    {
        TQuery* q = qryDependente;
        q->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->SetAsInteger(m_funcionario);
        // The key is taken at the insert, not at the save, so the code shown at the top of the
        // dialog is already the final one.
        q->FieldByName(QStringLiteral("ID_DEPENDENTE"))->SetAsFloat(GetSequencia(QStringLiteral("tavro_rh.sq_dependente")));
        q->FieldByName(QStringLiteral("GRAU_PARENTESCO"))->SetAsInteger(1);
        for (const char* f : {"DEPENDE_SALARIO_FAMILIA", "DEPENDE_IMPOSTO_RENDA", "DEPENDE_PLANO_SAUDE"})
            q->FieldByName(QString::fromLatin1(f))->SetAsInteger(0);
        q->FieldByName(QStringLiteral("SEXO"))->SetAsString(QStringLiteral("F"));
        // Setting the field is no click on the group, so the rule for the default kinship is
        // applied here explicitly.
        RegraParentesco(true);
    }

    // A child has the school-attendance and vaccination dates; any other kinship has neither.
    void RegraParentesco(bool filho)
    {
        for (TDBDateEdit* d : {dbdFrequenciaEscolar, dbdUltimaVacinacao}) {
            // Outside an edition the row is left as it is and only the controls change. In an
            // edition the dates of a non-child are emptied, also when the row has just been opened
            // by FormShow, and the next save stores them as Null. Dates already Null are not
            // touched.
            if (!filho && EmEdicaoLinha() && !d->Field()->IsNull())
                d->Field()->Clear();
            d->setEnabled(filho);
            QPalette p = d->palette();
            // A disabled date takes the window's colour, so it looks like part of the background;
            // an enabled one gets the normal edit colour back.
            p.setColor(QPalette::Base, QApplication::palette().color(filho ? QPalette::Base : QPalette::Window));
            d->setPalette(p);
        }
    }

    // The exit of a coded edit while the row is edited: the description of the code (requerCodigo:
    // only when the code is given).
    void Descricao(const char* codigo, const char* descricao, const char* tabela, const char* campo, const char* chave,
                   bool requerCodigo)
    {
        // Leaving a field of a row that is only being viewed must not write to it.
        if (!EmEdicaoLinha())
            return;
        TField* c = qryDependente->FieldByName(QString::fromLatin1(codigo));
        // With no code the description already in the row stays as it is; AntesDoPost still sets
        // the id to Null in that case.
        if (requerCodigo && c->AsString().trimmed().isEmpty())
            return;
        // The target is a display column of a join, so this changes what the label shows and
        // nothing that is stored.
        qryDependente->FieldByName(QString::fromLatin1(descricao))
            ->SetValue(BuscaCampo(QString::fromLatin1(tabela), QString::fromLatin1(campo), QString::fromLatin1(chave), QString(),
                                  c->Value()));
    }

    // The ids of the codes typed; Null for an empty or unknown code.
    void AntesDoPost()
    {
        // campoId serves twice: as the field of the row to fill and as the column to read from the
        // lookup table, so both must bear the same name. The lookup is done again at the post,
        // whatever the exits did, and so covers a code typed without leaving its field.
        auto id = [this](const char* campoId, const char* campoCodigo, const char* tabela, const char* chave) {
            TField* codigo = qryDependente->FieldByName(QString::fromLatin1(campoCodigo));
            qryDependente->FieldByName(QString::fromLatin1(campoId))
                ->SetValue(codigo->AsString().trimmed().isEmpty()
                               ? QVariant()
                               : BuscaCampo(QString::fromLatin1(tabela), QString::fromLatin1(campoId), QString::fromLatin1(chave),
                                            QString(), codigo->Value()));
        };
        id("ID_NACIONALIDADE", "CODIGO_NACIONALIDADE", "tavro_rh.nacionalidade", "codigo_nacionalidade");
        id("ID_ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL", "tavro_rh.estado_civil", "codigo_estado_civil");
    }

    // The staff member of the dialog, set by both Prepara methods and read by NovaLinha and
    // B_NovoClick; 0 until one of them runs.
    int m_funcionario = 0;
};

// Registers the dialog when the program loads. The name is the one AbreDependente asks for, so the
// two texts must stay equal.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Funcionario_Dependente"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Funcionario_Dependente>(owner);
});

}  // namespace

#include "u_entidade2_funcionario_dependente.moc"
