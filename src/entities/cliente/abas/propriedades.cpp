// The rural properties of the customer's entity (companies in agriculture), listed under their
// display names and edited in the rural-property screen. Units, states and the collection post are
// joined outwards, so a property lacking any of them is still listed and editable.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/cadastros/u_propriedade_rural_detalhe.h"
#include "entities/componentes.h"
#include "entities/kit/escrita_lista.h"
#include "frame/u_tavro.h"
#include "framework/c_detail_grid5.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Column and the dataset's display name.
const std::pair<const char*, const char*> kCamposPropriedade[] = {
    {"codigo_propriedade_rural", "Propriedade Rural"},
    {"nome", "Nome"},
    {"cidade", "Cidade"},
    {"fone", "Fone"},
    {"endereco", "Endereço"},
    {"uf", "UF"},
    {"cep", "CEP"},
    {"complemento", "Complemento"},
    {"celular", "Celular"},
    {"inscricao_estadual", "Inscrição Estadual"},
    {"cartorio", "Cartório"},
    {"cidade_cartorio", "Cidade Cartório"},
    {"uf_cartorio", "UF Cartório"},
    {"fone_cartorio", "Fone Cartório"},
    {"area_total", "Área Total"},
    {"unidade_area", "Unidade Área"},
    {"area_propria", "Área Própria"},
    {"area_arrendada", "Área Arrendada"},
    {"produtos_usados", "Produtos Usados"},
    {"coordenada_geo_referenciada", "Coordenada Geo-Referenciada"},
    {"produtividade", "Produtividade"},
    {"unidade_produtividade", "Unidade Produtividade"},
    {"agronomo", "Agronomo"},
    {"fone_agronomo", "Fone Agronomo"},
    {"celular_agronomo", "Celular Agronomo"},
    {"contato_agronomo", "Contato Agronomo"},
    {"plantio_direto", "Plantio Direto"},
    {"nivel_tecnologico", "Nível Tecnológico"},
    {"agricultura_precisao", "Agricultura Precisão"},
    {"possui_agricultura_precisao", "Possui Agricultura Precisão"},
    {"responsavel_tecnico", "Responsável Técnico"},
    {"fone_responsavel_tecnico", "Fone Responsável Técnico"},
    {"administrador", "Administrador"},
    {"fone_administrador", "Fone Administrador"},
    {"comprador", "Comprador"},
    {"fone_comprador", "Fone Comprador"},
    {"nome_grupo", "Nome Grupo"},
    {"tipo_posse", "Tipo Posse"},
};

}  // namespace

// Builds the list's data, grid and buttons. The select list, the insert and the update all grow
// from kCamposPropriedade in one loop, so a column added to that table is read and written without
// touching the SQL by hand.
void TF_Entidade2_Cliente::criaPropriedades(QWidget* aba)
{
    // The three key columns stand outside the table because they keep their own names in the
    // dataset, whereas the others are renamed to display names.
    QString colunas = QStringLiteral("pr.ID_PROPRIEDADE_RURAL, pr.ID_ENTIDADE, pr.id_posto_coleta");
    QString insere = QStringLiteral("ID_PROPRIEDADE_RURAL, ID_ENTIDADE, ID_POSTO_COLETA");
    QString valores = QStringLiteral(":ID, :ENT, :POSTO");
    QString altera = QStringLiteral("ID_ENTIDADE = :ENT, ID_POSTO_COLETA = :POSTO");
    entities::TEscritaLista escrita;
    // Each pair ties a statement parameter to the dataset field that supplies its value.
    escrita.campos = {{QStringLiteral("ID"), QStringLiteral("ID_PROPRIEDADE_RURAL")},
                      {QStringLiteral("ENT"), QStringLiteral("ID_ENTIDADE")},
                      {QStringLiteral("POSTO"), QStringLiteral("ID_POSTO_COLETA")}};
    int n = 0;
    // For the first entry n becomes 1: the select gains pr.codigo_propriedade_rural as
    // "Propriedade Rural", the insert gains the column and :P1, the update gains
    // codigo_propriedade_rural = :P1, and P1 is bound to the field "Propriedade Rural". The
    // numbered names spare the parameters the spaces and accents of the display names.
    for (const auto& [coluna, nome] : kCamposPropriedade) {
        const QString c = QString::fromLatin1(coluna);
        const QString p = QStringLiteral("P%1").arg(++n);
        // The quotes keep the alias exactly as written. Grid columns and FieldByName calls below
        // use this name, so renaming an entry in the table means renaming it there too.
        colunas += QStringLiteral(", pr.%1 \"%2\"").arg(c, QString::fromUtf8(nome));
        insere += QStringLiteral(", ") + c;
        valores += QStringLiteral(", :") + p;
        altera += QStringLiteral(", %1 = :%2").arg(c, p);
        escrita.campos.append({p, QString::fromUtf8(nome)});
    }
    // The update object's name and its three statements are left empty here, unlike in the owners'
    // list, because escrita supplies them below. The descriptions and the collection post's code
    // and name come from joined tables and have no entry in escrita.campos, so they are not among
    // the values written to the property.
    entities::CriaDadosLista(
        this, Propriedades,
        {"Q_Propriedade",
         QStringLiteral("SELECT /*PRG#4358*/ * FROM (\n"
                        "SELECT ") +
             colunas +
             QStringLiteral(",\n"
                            "       ua.DESCRICAO \"Desc Unidade Area\", up.DESCRICAO \"Desc Unidade Produtividade\",\n"
                            "       es.nome \"Desc Estado\", ec.nome \"Desc Estado Cartório\",\n"
                            "       pc.codigo_posto_coleta \"Código Posto Coleta\", pc.nome_posto \"Nome Posto\"\n"
                            "  FROM tavro_agr.propriedade_rural pr\n"
                            "  JOIN tavro_ven.entidade e ON e.id_entidade = pr.id_entidade\n"
                            "  LEFT JOIN tavro_mat.unidade_medida ua ON ua.codigo_unidade_medida = pr.UNIDADE_AREA\n"
                            "  LEFT JOIN tavro_mat.unidade_medida up ON up.codigo_unidade_medida = pr.UNIDADE_PRODUTIVIDADE\n"
                            "  LEFT JOIN tavro_mat.estado es ON es.uf = pr.UF\n"
                            "  LEFT JOIN tavro_mat.estado ec ON ec.uf = pr.UF_CARTORIO\n"
                            "  LEFT JOIN tavro_agr.posto_coleta pc ON pc.id_posto_coleta = pr.id_posto_coleta\n"
                            " WHERE pr.ID_ENTIDADE = :ID_ENTIDADE\n"
                            ") X"),
         "ID_ENTIDADE",
         nullptr,
         {},
         {},
         {},
         "DS_Propriedade"});
    // The column list and the value list were extended in the same order, which is what pairs each
    // column with its parameter.
    escrita.insert = QStringLiteral("INSERT INTO tavro_agr.propriedade_rural (%1) VALUES (%2)").arg(insere, valores);
    // The row is found by :OLD_ID, and ID_PROPRIEDADE_RURAL is not in the SET list, so an edit
    // cannot change the key.
    escrita.modify = QStringLiteral("UPDATE tavro_agr.propriedade_rural SET %1 WHERE ID_PROPRIEDADE_RURAL = :OLD_ID").arg(altera);
    escrita.remove = QStringLiteral("DELETE FROM tavro_agr.propriedade_rural WHERE ID_PROPRIEDADE_RURAL = :OLD_ID");
    // Comes after the field pairs and all three statements are filled in, since it puts them to
    // work on the query.
    escrita.Instala(Propriedades.Query);
    Propriedades.Query->AfterOpen = [this](TDataSet* d) { Q_PropriedadeAfterOpen(d); };
    Propriedades.Query->AfterInsert = [this](TDataSet* d) { Q_PropriedadeAfterInsert(d); };
    Propriedades.Query->BeforePost = [this](TDataSet* d) { Q_PropriedadeBeforePost(d); };

    auto* h = new QHBoxLayout(aba);
    Propriedades.Grade = new TDBGrid(aba);
    Propriedades.Grade->setObjectName(QStringLiteral("DBGrid13"));
    Propriedades.Grade->SetDataSource(Propriedades.Fonte);
    Propriedades.Grade->SetReadOnly(true);
    // The first name is the dataset's display name and the second the heading, so the field
    // "Propriedade Rural" appears under "Código". The other fields are in the dataset but not in
    // the grid.
    const std::pair<const char*, const char*> grade[] = {
        {"Propriedade Rural", "Código"}, {"Nome", "Nome"}, {"Cidade", "Cidade"}, {"UF", "UF"},
        {"Endereço", "Endereço"},        {"CEP", "CEP"}};
    for (const auto& [campo, titulo] : grade)
        Propriedades.Grade->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo), 130);
    Propriedades.Grade->ColumnsChanged();
    h->addWidget(Propriedades.Grade, 1);
    const char* const itens[3] = {"MenuItem10", "MenuItem11", "MenuItem12"};
    // Has to run before the lines below, which use the Adiciona, Modifica and Exclui buttons it
    // provides.
    entities::BotoesLista(Propriedades, aba,
                          {"b_add_propriedade", "b_mod_propriedade", "b_exclui_propriedade", "PopupMenu13", itens});
    Propriedades.Adiciona->setText(QStringLiteral("Adiciona"));
    Propriedades.Modifica->setText(QStringLiteral("Modifica"));
    Propriedades.Exclui->setText(QStringLiteral("Exclui"));
    ui::on(Propriedades.Adiciona, &QToolButton::clicked, this, [this](bool) { b_add_propriedadeClick(Propriedades.Adiciona); });
    ui::on(Propriedades.Modifica, &QToolButton::clicked, this, [this](bool) { b_mod_propriedadeClick(Propriedades.Modifica); });
    ui::on(Propriedades.Exclui, &QToolButton::clicked, this, [this](bool) { b_exclui_propriedadeClick(Propriedades.Exclui); });
}

// Creates the property screen at its first use and returns the same one afterwards. It is bound to
// Propriedades.Fonte, so criaPropriedades must have run before.
TForm* TF_Entidade2_Cliente::TelaPropriedade()
{
    if (!F_PropriedadeRural)
        F_PropriedadeRural = TForm::Create<TF_PropriedadeRuralDetalhe>(this, Propriedades.Fonte);
    return F_PropriedadeRural;
}

void TF_Entidade2_Cliente::Q_PropriedadeAfterOpen(TDataSet*)
{
    // In this mask syntax the pattern takes five digits, a literal hyphen and three digits, as in
    // 12345-678; the 1 keeps the hyphen in the stored text and the underscore marks places not yet
    // filled. It is applied at each opening of the query.
    Propriedades.Query->FieldByName(QStringLiteral("CEP"))->SetEditMask(QStringLiteral("00000\\-000;1;_"));
}

// Fills in the keys and starting values of a new property as soon as the row is inserted, before
// the user sees it in the dialog.
void TF_Entidade2_Cliente::Q_PropriedadeAfterInsert(TDataSet*)
{
    // The number is taken at insertion, not at posting, so giving up on a new property leaves a
    // gap in the sequence. The same number also serves as the first value of the property's code.
    const double id = GetSequencia(QStringLiteral("TAVRO_AGR.SQ_PROPRIEDADE_RURAL"));
    auto define = [this](const QString& campo, const QVariant& v) { Propriedades.Query->FieldByName(campo)->SetValue(v); };
    define(QStringLiteral("ID_PROPRIEDADE_RURAL"), id);
    // Ties the property to the entity of the current customer, the same key the list is filtered
    // by.
    define(QStringLiteral("ID_ENTIDADE"), EntidadeDetalhe("ID_ENTIDADE"));
    define(QStringLiteral("Plantio Direto"), 0);
    define(QStringLiteral("Possui Agricultura Precisão"), 0);
    define(QStringLiteral("Tipo Posse"), QStringLiteral("P"));
    define(QStringLiteral("Área Arrendada"), 0);
    define(QStringLiteral("Propriedade Rural"), id);
}

// Turns the collection post's code into the ID_POSTO_COLETA that is actually written. Without this
// step a change of code in the dialog would not reach the table, as the code itself comes from a
// join.
void TF_Entidade2_Cliente::Q_PropriedadeBeforePost(TDataSet*)
{
    const QString codigo = Propriedades.Query->FieldByName(QStringLiteral("Código Posto Coleta"))->AsString();
    // An empty code stores null, meaning no collection post; otherwise the id found for that code
    // is stored.
    Propriedades.Query->FieldByName(QStringLiteral("ID_POSTO_COLETA"))
        ->SetValue(codigo.isEmpty() ? QVariant()
                                    : BuscaCampo(QStringLiteral("tavro_agr.posto_coleta"), QStringLiteral("id_posto_coleta"),
                                                 QStringLiteral("codigo_posto_coleta"), QString(), codigo));
}

void TF_Entidade2_Cliente::b_add_propriedadeClick(QObject*)
{
    // A customer under edit is saved first, and a failed save stops the addition. The order of the
    // tests matters: with the button disabled no save is attempted.
    if (!Propriedades.Adiciona->isEnabled() || (EmEdicao() && !TentaGravarCliente()))
        return;
    entities::OperaDialogo(TelaPropriedade(), QStringLiteral("TF_PropriedadeRuralDetalhe"), Propriedades.Query,
                           TOperacaoLista::Novo);
}

void TF_Entidade2_Cliente::b_mod_propriedadeClick(QObject*)
{
    // The button's state is tested again here, so a call that does not come from a click on it
    // obeys the same rule. An empty list has no row to open.
    if (Propriedades.Modifica->isEnabled() && !Propriedades.Query->IsEmpty())
        entities::OperaDialogo(TelaPropriedade(), QStringLiteral("TF_PropriedadeRuralDetalhe"), Propriedades.Query,
                               TOperacaoLista::Altera);
}

void TF_Entidade2_Cliente::b_exclui_propriedadeClick(QObject*)
{
    // Deletion goes through the same dialog as the other operations, told apart by the operation
    // passed in.
    if (Propriedades.Exclui->isEnabled() && !Propriedades.Query->IsEmpty())
        entities::OperaDialogo(TelaPropriedade(), QStringLiteral("TF_PropriedadeRuralDetalhe"), Propriedades.Query,
                               TOperacaoLista::Exclui);
}
