#pragma once

// Column maps from query results to the fields of the PlugBoleto slip-registration service.

#include <QString>

#include <memory>
#include <utility>
#include <vector>

enum class TJSONTipoCampo : unsigned char {
    tpString,
    tpNumeric,
    tpInteger,
    tpBoolean,
    tpDate,
    tpDateTime,
    tpMoney,
};

// One mapping: source column of the dataset, field of the service's JSON and its kind.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon);

    QString NomeColunaDataSet;
    QString NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

// Ordered (key, mapping) pairs; keeps insertion order, accepts equal and empty keys, owns the mappings.
class TListaCampos {
public:
    void Add(const QString& key, std::unique_ptr<TDeDadosParaJSON> mapping);
    int Count() const { return int(rows_.size()); }
    const QString& Key(int index) const { return rows_.at(size_t(index)).first; }
    const TDeDadosParaJSON& Item(int index) const { return *rows_.at(size_t(index)).second; }
    void Clear() { rows_.clear(); }

private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> rows_;
};

// The five lists; null before the maps are built and after they are released.
extern TListaCampos* CamposTitulo;
extern TListaCampos* CamposTipoImpressao;
extern TListaCampos* CamposCedente;
extern TListaCampos* CamposConta;
extern TListaCampos* CamposConvenio;

// Builds the five lists once (a second call does nothing); called when the library loads.
void CriarMapasPlugBoleto();
// Releases the five lists in their creation order; called when the library unloads.
void LiberarMapasPlugBoleto();
// Releases one list and clears the reference; a null reference does nothing.
void LiberarLista(TListaCampos*& lista);
