#pragma once
// The freight platform's namespaces, from the installation settings (none has a built-in value):
//   ServiceNamespace            TAVRO_FREIGHT_SERVICE_NAMESPACE or [freight] service_namespace
//   DataContractNamespaceBase   TAVRO_FREIGHT_DATA_CONTRACT_BASE or [freight] data_contract_base
//   SerializationNamespaceBase  TAVRO_FREIGHT_SERIALIZATION_BASE or [freight] serialization_base
//   MessageNamespace            TAVRO_FREIGHT_MESSAGE_NAMESPACE or [freight] message_namespace (the
//                               document services' stream-message namespace, the full URI)
// They are read once, when the bindings register their types at library load.

#include <QString>

namespace tavro::services::freight {

struct EspacosFrete {
    QString ServiceNamespace;
    QString DataContractNamespaceBase;
    QString SerializationNamespaceBase;
    QString MessageNamespace;

    // The data-contract namespace of platform namespace N (base + "/2004/07/" + N); for an empty N the
    // namespace of the arrays of plain values (serialization base + "/2003/10/Serialization/Arrays").
    QString Uri(const QString& N) const;

    // Raises ESoapError naming the settings that are not configured (for a call to the platform).
    void Confere() const;
    // The same for a call to a document service, which also needs MessageNamespace.
    void ConfereDocumentos() const;

private:
    void confere(bool mensagens) const;
};

// The settings as read at the first call.
const EspacosFrete& Espacos();

}  // namespace tavro::services::freight
